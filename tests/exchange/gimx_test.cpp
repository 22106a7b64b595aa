// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// GIMX configurations read into key maps: both naming schemes fill the inputs,
// configuration 2's trigger becomes the sniper mode key, what has no place is
// reported, and a file of another controller, with a DOCTYPE, not XML or with a
// key the key table lacks is refused naming the element.
#include "base/Message.h"
#include "keymap/KeyMap.h"
#include "keymap/gimx/KeyMapGimx.h"
#include "keytable/KeyTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace zorvat;

namespace {

// One key table, loaded once and shared by the tests of this file.
const KeyTable& GimxTestTable()
{
    static const KeyTable table = [] {
        KeyTable t;
        t.LoadFromFile(ZORVAT_SOURCE_KEYTABLE);
        return t;
    }();
    return table;
}

// Binary mode keeps every byte, CR included, as stored. EXPECT is used rather than ASSERT because
// ASSERT only works in void functions. A missing file then gives an empty text, and later checks
// fail on it.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(ZORVAT_TEST_DATA) + "/gimx/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Renders each line of a Message on its own in English, so the tests can match the report line by
// line.
std::vector<std::string> English(const Message& text)
{
    std::vector<std::string> lines;
    for (const Message::Line& line : text.Lines())
        lines.push_back(Message(line.Id, line.Args).Render(Language::English));
    return lines;
}

// Whether each of `expected` is part of its line of `lines`, and no line is left.
void ExpectLines(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    // A wrong line count stops the check and prints every line that came out.
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i] << "\n  lacks: " << expected[i];
}

} // namespace

TEST(GimxImport, BothNamingSchemesFillTheInputsAndReportWhatIsNotCarried)
{
    struct Case {
        const char* File;
        std::map<int, std::string> Keys; // slot -> key table name; the other slots stay empty
        // Fragments that the report's lines must contain, one per line, in order.
        std::vector<std::string> Report;
    };
    const Case cases[] = {
        {"generic.xml",
         {{0, "退格"},
          {3, "回车"},
          {16, "Esc"},
          {4, "小键盘 8"},
          {14, "空格"},
          {10, "Q"},
          {8, "鼠标右键"},
          {9, "鼠标左键"},
          {1, "左 Shift"},
          {11, "E"},
          {17, "A"},
          {18, "D"},
          {19, "W"},
          {20, "S"},
          {21, "左 Ctrl"}},
         {"Line 28, <button id=\"abs_axis_9\">: c is not carried: Cross has SPACE already (the first key "
          "wins)",
          "<button id=\"abs_axis_5\">: a joystick binding is not carried",
          "<axis id=\"rel_axis_2\">: mouse motion to \"rel_axis_2\" (id=x dead_zone=20 multiplier=4.00 "
          "exponent=1.00 shape=Circle buffer_size=1 filter=0.00) is not carried",
          "<axis id=\"rel_axis_2-\">: \"rel_axis_2-\" has no input on the converter: LEFT is not carried",
          "<configuration id=\"2\">: of configuration 2 only its trigger is carried",
          "<configuration id=\"3\">: configuration 3 is not carried",
          "<controller id=\"2\">: controller 2 (Sixaxis) is not carried"}},
        {"older.xml",
         {{10, "鼠标左键"},
          {11, "F"},
          {12, "滚轮向前"},
          {15, "小键盘 0"},
          {16, "Tab"},
          {0, "1"},
          {19, "方向键 上"},
          {20, "方向键 下"},
          {17, "方向键 左"},
          {18, "方向键 右"},
          {21, "鼠标侧键 1 (后退)"}},
         {"<configuration id=\"2\">: of configuration 2 only its trigger is carried",
          "Line 52, <trigger>: the trigger switches configurations with each press"}},
    };
    const KeyTable& table = GimxTestTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const GimxResult result = KeyMapFromGimx(Fixture(c.File), table);
        ASSERT_TRUE(result.Ok()) << result.ErrorText().Render(Language::English);
        // Every slot is checked, not just the expected ones, so a slot filled by mistake fails.
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const auto s = static_cast<std::size_t>(slot);
            const auto expected = c.Keys.find(slot);
            // A slot with no expected key must hold a row whose name is empty.
            EXPECT_EQ(table.Entry(static_cast<std::size_t>(result.Map.Slots[s])).Name,
                      expected == c.Keys.end() ? "" : expected->second)
                << "slot " << slot;
            // Each slot's DeviceBytes1 must equal the one its table row gives.
            EXPECT_EQ(result.Map.DeviceBytes1[s],
                      table.Entry(static_cast<std::size_t>(result.Map.Slots[s])).DeviceByte1);
        }
        // The import leaves the mouse settings at a new key map's values.
        EXPECT_EQ(result.Map.Mouse1, KeyMap{}.Mouse1); // nothing guessed
        EXPECT_EQ(result.Map.Mouse2, KeyMap{}.Mouse2);
        // The report must have exactly these lines, in this order.
        ExpectLines(English(result.ReportText()), c.Report);
    }
}

TEST(GimxImport, RefusesOtherControllersBrokenOrDangerousXmlAndUnknownKeysNamingWhere)
{
    // 40 nested elements, more than the 16 levels that the expected error names.
    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += "<root>";
    // Each case gives its input and the lines the error text must have, in order. For
    // unknown-keys.xml, all four bad keys are reported, not only the first.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {Fixture("ds4.xml"),
         {"Line 3, <controller id=\"1\">: this is a configuration for a DualShock4 controller: only "
          "Sixaxis"}},
        {Fixture("broken.xml"), {"this is not an XML file: line 9, column"}},
        {Fixture("entities.xml"), {"line 2: a file with a DOCTYPE or entity declarations is not read"}},
        {Fixture("unknown-keys.xml"),
         {"Line 6, <button id=\"abs_axis_9\">: the key table has no key for the GIMX key \"F13\"",
          "<button id=\"abs_axis_10\">: F2 is reserved for the converter's advanced calibration",
          "<button id=\"abs_axis_11\">: \"BUTTON_LEFT\" is not a key of the keyboard",
          "<button id=\"abs_axis_12\">: the key table has no key for the GIMX key \"NO_SUCH_KEY\""}},
        {"<gimx><controller/></gimx>", {"the root element is <gimx>, not <root>"}},
        {"<root><controller type=\"Sixaxis\"><configuration id=\"2\"/></controller></root>",
         {"the file has no <configuration> with id 1"}},
        {"<root><controller><configuration id=\"1\"><button_map><button id=\"cross\">"
         "<event type=\"button\" id=\"a\"/></button></button_map></configuration></controller></root>",
         {"<button id=\"cross\">: <device> or <event> is missing"}},
        {deep, {"line 1: elements nested more than 16 deep"}},
        {"[Key_One]\nOder=1,2,3\n", {"this is not an XML file: line 1, column 1"}},
        {"", {"this is not an XML file"}},
        {std::string(kExchangeMaxBytes + 1, ' '), {"larger than 1 MiB"}},
    };
    for (const auto& [xml, expected] : cases) {
        // The trace shows only the first 60 characters, as one input is over a MiB long.
        SCOPED_TRACE(xml.substr(0, 60));
        const GimxResult result = KeyMapFromGimx(xml, GimxTestTable());
        ASSERT_FALSE(result.Ok());
        ExpectLines(English(result.ErrorText()), expected);
    }
}

// One table names the keys: every input of the shipped key table can come
// from a GIMX name, and no two names give the same input.
TEST(GimxImport, EveryKeyTableInputHasOneGimxName)
{
    // Both the GIMX names and the device-byte pairs they stand for must be unique.
    std::set<std::pair<int, int>> named;
    std::set<std::string> names;
    for (const GimxKey& key : GimxKeys()) {
        EXPECT_TRUE(names.insert(key.Name).second) << key.Name;
        EXPECT_TRUE(named.insert({key.DeviceByte1, key.DeviceByte2}).second) << key.Name;
    }
    const KeyTable& table = GimxTestTable();
    // From row 1 on, every row's device-byte pair must be one that a GIMX name gives.
    for (std::size_t row = 1; row < table.Count(); ++row) {
        const KeyTableEntry& entry = table.Entry(row);
        EXPECT_TRUE(named.count({entry.DeviceByte1, entry.DeviceByte2})) << entry.Name;
    }
}
