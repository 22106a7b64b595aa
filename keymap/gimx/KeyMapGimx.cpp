// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/gimx/KeyMapGimx.h"

#include "keymap/InputNames.h"
#include "keymap/KeyMap.h"
#include "keytable/KeyTable.h"

#include <expat.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace zorvat {

namespace {

// Slot numbers of the inputs (keymap/KeyMap.cpp's order).
enum Slot : int {
    // The numbering runs from Select 0 to Sniper 21, in the same order as the boxes of
    // SlotBoxRects (box 1000 + slot). The values index m_result.Map.Slots and m_firstKey directly.
    Select = 0,
    L3,
    R3,
    Start,
    Up,
    Right,
    Down,
    Left,
    L2,
    R2,
    L1,
    R1,
    Triangle,
    Circle,
    Cross,
    Square,
    PS,
    StickLeft,
    StickRight,
    StickUp,
    StickDown,
    Sniper
};

// The buttons in GIMX's order: abs_axis_0 .. abs_axis_16, and the older names.
struct ButtonName {
    const char* Old;
    int Slot;
};
// An entry's position is its generic number: ControlSlot maps "abs_axis_9" to index 9, Cross, and
// "abs_axis_11" to L1. Reordering the entries would change which input every file's binding fills.
// No entry holds Sniper or a stick direction.
constexpr std::array<ButtonName, 17> kButtons{{{"select", Select},
                                               {"start", Start},
                                               {"ps", PS},
                                               {"up", Up},
                                               {"right", Right},
                                               {"down", Down},
                                               {"left", Left},
                                               {"triangle", Triangle},
                                               {"circle", Circle},
                                               {"cross", Cross},
                                               {"square", Square},
                                               {"l1", L1},
                                               {"r1", R1},
                                               {"l2", L2},
                                               {"r2", R2},
                                               {"l3", L3},
                                               {"r3", R3}}};

// The left stick's directions: "rel_axis_0-" is x towards minus, left.
struct StickName {
    const char* Generic;
    const char* Old;
    int Slot;
};
// Each direction matches either name after folding, so both "lstick up" and "rel_axis_1-" fill
// StickUp.
constexpr std::array<StickName, 4> kStick{{{"rel_axis_0-", "lstickleft", StickLeft},
                                           {"rel_axis_0+", "lstickright", StickRight},
                                           {"rel_axis_1-", "lstickup", StickUp},
                                           {"rel_axis_1+", "lstickdown", StickDown}}};

// FindGimxKey matches these names exactly, case included, unlike control ids, which are folded
// first; KeyRow then looks up their byte pairs in the key table.
constexpr GimxKey kKeys[] = {
    {"a", 0x04, 0},
    {"b", 0x05, 0},
    {"c", 0x06, 0},
    {"d", 0x07, 0},
    {"e", 0x08, 0},
    {"f", 0x09, 0},
    {"g", 0x0A, 0},
    {"h", 0x0B, 0},
    {"i", 0x0C, 0},
    {"j", 0x0D, 0},
    {"k", 0x0E, 0},
    {"l", 0x0F, 0},
    {"m", 0x10, 0},
    {"n", 0x11, 0},
    {"o", 0x12, 0},
    {"p", 0x13, 0},
    {"q", 0x14, 0},
    {"r", 0x15, 0},
    {"s", 0x16, 0},
    {"t", 0x17, 0},
    {"u", 0x18, 0},
    {"v", 0x19, 0},
    {"w", 0x1A, 0},
    {"x", 0x1B, 0},
    {"y", 0x1C, 0},
    {"z", 0x1D, 0},
    {"1", 0x1E, 0},
    {"2", 0x1F, 0},
    {"3", 0x20, 0},
    {"4", 0x21, 0},
    {"5", 0x22, 0},
    {"6", 0x23, 0},
    {"7", 0x24, 0},
    {"8", 0x25, 0},
    {"9", 0x26, 0},
    {"0", 0x27, 0},
    {"RETURN", 0x28, 0},
    {"ESCAPE", 0x29, 0},
    {"BACKSPACE", 0x2A, 0},
    {"TAB", 0x2B, 0},
    {"SPACE", 0x2C, 0},
    {"MINUS", 0x2D, 0},
    {"EQUALS", 0x2E, 0},
    {"LEFTBRACKET", 0x2F, 0},
    {"RIGHTBRACKET", 0x30, 0},
    {"BACKSLASH", 0x31, 0},
    {"SEMICOLON", 0x33, 0},
    {"QUOTE", 0x34, 0},
    {"BACKQUOTE", 0x35, 0},
    {"COMMA", 0x36, 0},
    {"PERIOD", 0x37, 0},
    {"SLASH", 0x38, 0},
    {"CAPSLOCK", 0x39, 0},
    {"F1", 0x3A, 0},
    {"F2", 0x3B, 0},
    {"F3", 0x3C, 0},
    {"F4", 0x3D, 0},
    {"F5", 0x3E, 0},
    {"F6", 0x3F, 0},
    {"F7", 0x40, 0},
    {"F8", 0x41, 0},
    {"F9", 0x42, 0},
    {"F10", 0x43, 0},
    {"F11", 0x44, 0},
    {"F12", 0x45, 0},
    {"PRINT", 0x46, 0},
    {"SCROLLOCK", 0x47, 0},
    {"PAUSE", 0x48, 0},
    {"INSERT", 0x49, 0},
    {"HOME", 0x4A, 0},
    {"PAGEUP", 0x4B, 0},
    {"DELETE", 0x4C, 0},
    {"END", 0x4D, 0},
    {"PAGEDOWN", 0x4E, 0},
    {"RIGHT", 0x4F, 0},
    {"LEFT", 0x50, 0},
    {"DOWN", 0x51, 0},
    {"UP", 0x52, 0},
    {"NUMLOCK", 0x53, 0},
    {"KP_DIVIDE", 0x54, 0},
    {"KP_MULTIPLY", 0x55, 0},
    {"KP_MINUS", 0x56, 0},
    {"KP_PLUS", 0x57, 0},
    {"KP_ENTER", 0x58, 0},
    {"KP1", 0x59, 0},
    {"KP2", 0x5A, 0},
    {"KP3", 0x5B, 0},
    {"KP4", 0x5C, 0},
    {"KP5", 0x5D, 0},
    {"KP6", 0x5E, 0},
    {"KP7", 0x5F, 0},
    {"KP8", 0x60, 0},
    {"KP9", 0x61, 0},
    {"KP0", 0x62, 0},
    {"KP_PERIOD", 0x63, 0},
    {"MENU", 0x65, 0},
    {"KP_EQUALS", 0x67, 0},
    {"F13", 0x68, 0},
    {"F14", 0x69, 0},
    {"F15", 0x6A, 0},
    {"LCTRL", 0xE0, 0},
    {"LSHIFT", 0xE1, 0},
    {"LALT", 0xE2, 0},
    {"LSUPER", 0xE3, 0},
    {"RCTRL", 0xE4, 0},
    {"RSHIFT", 0xE5, 0},
    {"RALT", 0xE6, 0},
    {"RSUPER", 0xE7, 0},
    {"BUTTON_LEFT", 0x01, 1},
    {"BUTTON_RIGHT", 0x02, 1},
    {"BUTTON_MIDDLE", 0x04, 1},
    {"BUTTON_X1", 0x08, 1},
    {"BUTTON_X2", 0x10, 1},
    {"BUTTON_WHEELUP", 0x01, 2},
    {"BUTTON_WHEELDOWN", 0x02, 2},
    {"BUTTON_WHEELLEFT", 0x03, 2},
    {"BUTTON_WHEELRIGHT", 0x04, 2},
};

// A linear search; an unknown name, or one in a different case, yields nullptr.
const GimxKey* FindGimxKey(std::string_view name)
{
    for (const GimxKey& key : kKeys)
        if (name == key.Name)
            return &key;
    return nullptr;
}

// A control's name folded: lower case, no blanks ("lstick up" -> "lstickup").
std::string Folded(std::string_view id)
{
    // Only ASCII blanks are dropped and only A..Z are lowered; every other byte, including the
    // bytes of multibyte UTF-8 characters, is kept as it is.
    std::string folded;
    for (const char c : id) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

std::optional<int> ControlSlot(std::string_view id)
{
    // " ABS_AXIS_9" folds to "abs_axis_9", and its number "9" is compared as text with "0".."16",
    // so "09" or "+9" match nothing. An id with the abs_axis_ prefix that fails returns nullopt at
    // once and never tries the older names.
    const std::string folded = Folded(id);
    constexpr std::string_view kAbs = "abs_axis_";
    if (folded.starts_with(kAbs)) {
        const std::string number = folded.substr(kAbs.size());
        for (std::size_t i = 0; i < kButtons.size(); ++i)
            if (number == std::to_string(i))
                return kButtons[i].Slot;
        return std::nullopt;
    }
    // The older button names are tried next, then both names of each stick direction.
    for (const ButtonName& button : kButtons)
        if (folded == button.Old)
            return button.Slot;
    for (const StickName& stick : kStick)
        if (folded == stick.Generic || folded == stick.Old)
            return stick.Slot;
    return std::nullopt;
}

// A text of the file as a message shows it: at most `kMax` bytes, cut at a
// character's start.
std::string Shown(std::string_view text, std::size_t max = 40)
{
    // A text of up to max bytes comes back whole; a longer one is cut and gets "…" appended.
    if (text.size() <= max)
        return std::string(text);
    std::size_t end = max;
    // Byte `end` is the first one dropped. While it is a continuation byte (10xxxxxx), the cut
    // moves left, so a character that straddles the limit is dropped whole rather than split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "…";
}

MessageArg NamedInput(int slot)
{
    // slot must lie in 0..Sniper; both names of the input go in so the message can show either
    // one.
    const SlotInfo& info = Slots()[static_cast<std::size_t>(slot)];
    return MessageArg::Named(info.Input, info.InputEn);
}

using Attributes = const XML_Char**;

std::optional<std::string> Attribute(Attributes attributes, std::string_view name)
{
    // Expat passes attributes as name, value pairs that end with a null name. The first match
    // wins, and nullopt keeps an absent attribute apart from an empty one.
    for (; attributes && attributes[0]; attributes += 2)
        if (name == attributes[0])
            return std::string(attributes[1]);
    return std::nullopt;
}

// One <button> or <axis> of configuration 1 as it is read.
struct Binding {
    Message Where;
    std::string Control;
    // These stay empty until a <device> or <event> child is seen, so Carry can tell when a binding
    // lacks one of them.
    std::optional<std::string> DeviceType;
    std::optional<std::string> EventType;
    std::string EventId;
    std::string EventSettings; // the event's other attributes, "dead_zone=20 multiplier=4.00"
};

class GimxReader {
public:
    // If XML_ParserCreate returns null, m_parser is null and Read reports ImportTooLarge instead
    // of parsing. Each reader owns one parser, which is freed with it.
    GimxReader(const KeyTable& table) : m_table(table), m_parser(XML_ParserCreate(nullptr), XML_ParserFree) {}

    GimxResult Read(std::string_view xml)
    {
        if (!m_parser) {
            m_result.Errors.push_back(Message(Msg::ImportTooLarge));
            return std::move(m_result);
        }
        XML_Parser parser = m_parser.get();
        // The user data must be this reader, because each captureless handler casts it back; all
        // of this has to be set up before XML_Parse.
        XML_SetUserData(parser, this);
        // Parameter entities are never parsed, and any DOCTYPE or entity declaration stops the
        // parse, so no external entity is fetched and no entity is expanded.
        XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetStartDoctypeDeclHandler(parser,
                                       [](void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                          int) { static_cast<GimxReader*>(self)->RefuseDeclarations(); });
        XML_SetEntityDeclHandler(
            parser,
            [](void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
               const XML_Char*, const XML_Char*) { static_cast<GimxReader*>(self)->RefuseDeclarations(); });
        XML_SetElementHandler(
            parser,
            [](void* self, const XML_Char* name, Attributes attributes) {
                static_cast<GimxReader*>(self)->Start(name, attributes);
            },
            [](void* self, const XML_Char*) { static_cast<GimxReader*>(self)->End(); });

        const XML_Status status = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE);
        // After Stop, XML_Parse reports an aborted parse. The stop reason is already in Errors, so
        // this check must come before the status check, or a second, syntax-error message would
        // follow it.
        if (m_stopped)
            return std::move(m_result);
        if (status != XML_STATUS_OK) {
            // Expat counts lines from 1 but columns from 0, hence the +1.
            m_result.Errors.push_back(Message(Msg::GimxXmlSyntax, {XML_GetCurrentLineNumber(parser),
                                                                   XML_GetCurrentColumnNumber(parser) + 1}));
            return std::move(m_result);
        }
        // A missing configuration 1 is an error, yet the map read so far still gets its slots
        // refreshed and is returned.
        if (!m_sawConfiguration1)
            m_result.Errors.push_back(Message(Msg::GimxNoConfiguration1));
        RefreshSlots(m_result.Map, m_table);
        return std::move(m_result);
    }

private:
    void Stop(Message why)
    {
        // Only the first reason is recorded. XML_FALSE makes the stop final, and Start and End
        // ignore anything expat still delivers afterwards.
        if (m_stopped)
            return;
        m_stopped = true;
        m_result.Errors.push_back(std::move(why));
        XML_StopParser(m_parser.get(), XML_FALSE);
    }

    // Any DOCTYPE ends the reading, even one without an internal subset.
    void RefuseDeclarations() { Stop(Message(Msg::GimxDoctype, {XML_GetCurrentLineNumber(m_parser.get())})); }

    // "第 12 行 <button id="abs_axis_9">"; the id is left out where it names
    // something else (a trigger's device).
    Message Where(std::string_view element, Attributes attributes, bool withId = true) const
    {
        // Both the element name and the id are cut by Shown; withId false is used for <trigger>,
        // whose id attribute names the device.
        std::string shown = "<" + Shown(element);
        if (const std::optional<std::string> id = withId ? Attribute(attributes, "id") : std::nullopt)
            shown += " id=\"" + Shown(*id) + "\"";
        return Message(Msg::GimxAt, {XML_GetCurrentLineNumber(m_parser.get()), shown + ">"});
    }

    void Fail(const Message& where, const Message& why)
    {
        // Errors have no cap, unlike the report's lines.
        m_result.Errors.push_back(Message(Msg::About, {where, why}));
    }

    void Report(const Message& where, const Message& what)
    {
        // With 53 items, the first 50 are kept as lines and MoreNotCarried becomes 3, which
        // ReportText turns into one closing line.
        if (m_result.NotCarried.size() < kGimxReportLines)
            m_result.NotCarried.push_back(Message(Msg::About, {where, what}));
        else
            ++m_result.MoreNotCarried;
    }

    // The key table row of a GIMX key of a keyboard or mouse.
    std::optional<std::size_t> KeyRow(const Message& where, const std::string& deviceType,
                                      const std::string& name)
    {
        // The checks run in this order: a known name with a table row, then the device kind, then
        // a reserved code. An unknown name leaves key null and row empty, so key is dereferenced
        // below only for a known name.
        const GimxKey* key = FindGimxKey(name);
        const std::optional<std::size_t> row =
            key ? m_table.FindFirstByDeviceBytes(key->DeviceByte1, key->DeviceByte2) : std::nullopt;
        if (!row) {
            Fail(where, Message(Msg::GimxNoSuchKey, {Shown(name)}));
            return std::nullopt;
        }
        // A nonzero DeviceByte2 marks a mouse button or wheel; "BUTTON_LEFT" under a keyboard
        // device, or "q" under a mouse, fails here.
        const bool mouse = key->DeviceByte2 != 0;
        if (mouse != (deviceType == "mouse")) {
            Fail(where, Message(Msg::GimxWrongDevice,
                                {name, Message(deviceType == "mouse" ? Msg::GimxMouse : Msg::GimxKeyboard)}));
            return std::nullopt;
        }
        if (IsReservedKeyCode(m_table.Entry(*row).KeyCode)) {
            Fail(where, Message(Msg::ImportReserved, {name}));
            return std::nullopt;
        }
        return row;
    }

    // Whether a device type is one of a keyboard and mouse; reports a joystick
    // and refuses any other.
    bool KeyboardOrMouse(const Message& where, const std::string& type)
    {
        // A joystick binding only goes into the report, while any other type is added to Errors;
        // in both cases the caller skips the binding.
        if (type == "keyboard" || type == "mouse")
            return true;
        if (type == "joystick")
            Report(where, Message(Msg::GimxJoystick));
        else
            Fail(where, Message(Msg::GimxDeviceType, {Shown(type)}));
        return false;
    }

    void Start(std::string_view name, Attributes attributes)
    {
        if (m_stopped)
            return;
        // depth counts the elements already open, so <root> is 0 and a <button> inside button_map
        // is 4. The limit is checked before pushing, so the 17th nested element stops the parse.
        const std::size_t depth = m_path.size();
        if (depth >= kGimxMaxDepth) {
            Stop(Message(Msg::GimxTooDeep, {XML_GetCurrentLineNumber(m_parser.get()), kGimxMaxDepth}));
            return;
        }
        // Every started element is pushed, ignored ones too, so that End's pop stays paired with
        // this push.
        m_path.emplace_back(name);
        const auto parentIs = [&](std::string_view parent) {
            return depth > 0 && m_path[depth - 1] == parent;
        };

        // Each case needs both its depth and the reader's state. A configuration counts only
        // inside the first Sixaxis controller. A trigger counts at depth 3 inside configuration 2,
        // without its parent's name being checked. A binding counts only under button_map or
        // axis_map of configuration 1, and device and event only inside an open binding. Anything
        // else is skipped silently.
        if (depth == 0) {
            if (name != "root")
                Stop(Message(Msg::GimxRoot, {Shown(name)}));
        } else if (depth == 1 && name == "controller") {
            StartController(name, attributes);
        } else if (depth == 2 && name == "configuration" && m_inController) {
            StartConfiguration(name, attributes);
        } else if (depth == 3 && name == "trigger" && m_configuration == 2) {
            ReadTrigger(name, attributes);
        } else if (depth == 4 && m_configuration == 1 &&
                   ((name == "button" && parentIs("button_map")) ||
                    (name == "axis" && parentIs("axis_map")))) {
            m_binding.emplace();
            m_binding->Where = Where(name, attributes);
            m_binding->Control = Attribute(attributes, "id").value_or("");
        } else if (depth == 5 && m_binding && name == "device") {
            m_binding->DeviceType = Attribute(attributes, "type").value_or("");
        } else if (depth == 5 && m_binding && name == "event") {
            m_binding->EventType = Attribute(attributes, "type").value_or("");
            m_binding->EventId = Attribute(attributes, "id").value_or("");
            // Every attribute except type, id included, is appended as key=value with a space
            // between, each part cut to 40 bytes, for example "id=x dead_zone=20".
            for (Attributes a = attributes; a[0]; a += 2) {
                const std::string_view key = a[0];
                if (key == "type")
                    continue;
                if (!m_binding->EventSettings.empty())
                    m_binding->EventSettings += ' ';
                m_binding->EventSettings += Shown(key) + "=" + Shown(a[1]);
            }
        }
    }

    void End()
    {
        if (m_stopped || m_path.empty())
            return;
        // This is the depth of the closing element on Start's scale, taken before the pop.
        const std::size_t depth = m_path.size() - 1;
        m_path.pop_back();
        // Closing a binding carries it into the map; closing a configuration or a controller
        // clears the state that let its children be read.
        if (depth == 4 && m_binding) {
            Carry(*m_binding);
            m_binding.reset();
        } else if (depth == 2) {
            m_configuration = 0;
        } else if (depth == 1) {
            m_inController = false;
        }
    }

    void StartController(std::string_view name, Attributes attributes)
    {
        const std::string type = Attribute(attributes, "type").value_or("");
        // The count comes before the type check, so a second controller is reported whatever its
        // type. Its configurations stay unread because m_inController is not set for it.
        ++m_controllers;
        if (m_controllers > 1) {
            Report(Where(name, attributes), Message(Msg::GimxFurtherController,
                                                    {m_controllers, type.empty() ? "Sixaxis" : Shown(type)}));
            return;
        }
        // The comparison is folded, so "Sixaxis", "SIXAXIS" and "six axis" all pass, and no type
        // at all is taken as Sixaxis. Any other type on the first controller stops the parse.
        if (!type.empty() && Folded(type) != "sixaxis") {
            Stop(Message(Msg::About,
                         {Where(name, attributes), Message(Msg::GimxControllerType, {Shown(type)})}));
            return;
        }
        m_inController = true;
    }

    void StartConfiguration(std::string_view name, Attributes attributes)
    {
        const std::string id = Attribute(attributes, "id").value_or("");
        const Message where = Where(name, attributes);
        // Only the first configuration with id 1 and the first with id 2 are read. A repeated or
        // other id sets -1, so Start ignores its children, and is reported. Configuration 2 is
        // reported as well, since only its trigger is taken.
        if (id == "1" && !m_sawConfiguration1) {
            m_sawConfiguration1 = true;
            m_configuration = 1;
        } else if (id == "2" && !m_sawConfiguration2) {
            m_sawConfiguration2 = true;
            m_configuration = 2;
            Report(where, Message(Msg::GimxConfiguration2));
        } else {
            m_configuration = -1;
            Report(where, Message(Msg::GimxFurtherConfiguration, {Shown(id)}));
        }
    }

    void ReadTrigger(std::string_view name, Attributes attributes)
    {
        const Message where = Where(name, attributes, false);
        const std::string type = Attribute(attributes, "type").value_or("");
        const std::string key = Attribute(attributes, "button_id").value_or("");
        // If either attribute is missing, this is only reported and the sniper slot keeps its
        // value.
        if (type.empty() || key.empty()) {
            Report(where, Message(Msg::GimxNoTrigger));
            return;
        }
        if (!KeyboardOrMouse(where, type))
            return;
        // The trigger's row goes straight into the Sniper slot and never passes through
        // m_firstKey, since no control id maps to Sniper.
        if (const std::optional<std::size_t> row = KeyRow(where, type, key))
            m_result.Map.Slots[Sniper] = static_cast<std::int32_t>(*row);
        // This runs whether or not the key was found; any value other than exactly "yes", an
        // absent one included, is reported as a toggling trigger.
        if (Attribute(attributes, "switch_back").value_or("") != "yes")
            Report(where, Message(Msg::GimxTriggerToggles));
    }

    // A <button> or <axis> of configuration 1 into its slot, or into the report.
    void Carry(const Binding& binding)
    {
        // The checks run in order: both children present, device kind, event type, control name,
        // duplicate, key. A missing child, an unknown device type or a failed key goes to Errors;
        // everything else goes to the report.
        if (!binding.DeviceType || !binding.EventType) {
            Fail(binding.Where, Message(Msg::GimxIncomplete));
            return;
        }
        if (!KeyboardOrMouse(binding.Where, *binding.DeviceType))
            return;
        if (*binding.EventType == "axis") {
            // Mouse motion has no slot; its settings are kept up to 240 bytes so that all of them
            // stay readable in the report.
            Report(binding.Where, Message(Msg::GimxMouseMotion,
                                          {Shown(binding.Control), Shown(binding.EventSettings, 240)}));
            return;
        }
        if (*binding.EventType != "button") {
            Report(binding.Where, Message(Msg::GimxEventType, {Shown(*binding.EventType)}));
            return;
        }
        const std::optional<int> slot = ControlSlot(binding.Control);
        if (!slot) {
            Report(binding.Where,
                   Message(Msg::GimxNoInput, {Shown(binding.Control), Shown(binding.EventId)}));
            return;
        }
        // If "q" filled L1 and a later abs_axis_11 binding names "e", then "e" is reported
        // together with the input and "q". first is set only after KeyRow succeeds, so a key that
        // failed leaves the slot open for a later binding.
        auto& first = m_firstKey[static_cast<std::size_t>(*slot)];
        if (!first.empty()) {
            Report(binding.Where,
                   Message(Msg::GimxExtraKey, {Shown(binding.EventId), NamedInput(*slot), first}));
            return;
        }
        const std::optional<std::size_t> row = KeyRow(binding.Where, *binding.DeviceType, binding.EventId);
        if (!row)
            return;
        first = binding.EventId;
        m_result.Map.Slots[static_cast<std::size_t>(*slot)] = static_cast<std::int32_t>(*row);
    }

    const KeyTable& m_table;
    // The deleter XML_ParserFree frees the parser when the reader goes away.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> m_parser;
    GimxResult m_result;
    bool m_stopped = false;
    // Pushed in Start and popped in End; its size is the current depth.
    std::vector<std::string> m_path; // the open elements
    int m_controllers = 0;
    bool m_inController = false; // within the controller read
    int m_configuration = 0;     // 1 or 2 within those, -1 within another, else 0
    bool m_sawConfiguration1 = false;
    bool m_sawConfiguration2 = false;
    std::optional<Binding> m_binding;
    // An empty string means configuration 1 has not yet given the slot a key.
    std::array<std::string, kSlotCount> m_firstKey; // the GIMX key that filled each slot
};

} // namespace

// The kept lines come first, in order, then the count line, but only when some lines were left
// out; with nothing to report, the Message is empty.
Message GimxResult::ReportText() const
{
    Message text;
    for (const Message& line : NotCarried)
        text.Then(line);
    if (MoreNotCarried > 0)
        text.Then(Msg::GimxReportMore, {MoreNotCarried});
    return text;
}

// A span over the static table, valid for the whole run of the program.
std::span<const GimxKey> GimxKeys()
{
    return kKeys;
}

GimxResult KeyMapFromGimx(std::string_view xml, const KeyTable& table)
{
    // The size limit is checked before any parser is made; each call then reads with a fresh
    // reader and a fresh parser.
    if (xml.size() > kExchangeMaxBytes) {
        GimxResult result;
        result.Errors.push_back(Message(Msg::ImportTooLarge));
        return result;
    }
    return GimxReader(table).Read(xml);
}

} // namespace zorvat
