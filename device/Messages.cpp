/*
 * Turns the core's Chinese messages into English, one line at a time. Translated splits the text
 * at newlines. TranslatedLine takes the first table pattern that Match fits to the line; Match
 * returns the texts standing for the pattern's "{}" holes. Each of those parts is translated on
 * its own by TranslatedPart: as a slot input, a mouse field label, or again as a table line. The
 * parts then fill the English pattern's holes in order. A line that fits no pattern comes out
 * unchanged, as does all text when the language is Chinese.
 */
#include "device/Messages.h"

#include "keymap/KeyMap.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace zorvat {

namespace {

// One message: its Chinese pattern and the English whose holes take the Chinese parts in the order
// they appear.
struct Entry {
    std::string_view Chinese;
    std::string_view English;
};

// Every message of the core, with its English. "{}" stands for a part that
// varies; the parts come out in the English in the order they came in.
constexpr Entry kMessages[] = {
    // The converter flows.
    {"完成", "Done"},
    {"完成，已校验", "Done, verified"},
    {"没有找到设备！", "No device found!"},
    {"无法找到设备！！", "Cannot find the device!!"},
    {"同步失败", "Sync failed"},
    {"写入失败", "Writing failed"},
    {"校验失败", "Verification failed"},
    {"校验失败：转换器中的键映射与发送的不同",
     "Verification failed: the key map in the converter differs from the one sent"},
    {"校验失败：转换器中的键映射与文件的不同",
     "Verification failed: the key map in the converter differs from the file"},
    {"{}：发送 {}，读回 {}", "{}: sent {}, read back {}"},
    {"{}：文件 {}，读回 {}", "{}: file {}, read back {}"},
    {"查看模式 {}", "Look mode {}"},
    {"狙击模式 {}", "Sniper mode {}"},
    {"（无）", "(none)"},
    {"请重新发送；如果仍然不同，请重新插拔转换器。",
     "Send it again; if it still differs, unplug the converter and plug it in again."},
    // A key table that cannot give a key map's device bytes.
    {"键表是空的。", "The key table is empty."},
    {"键表无法载入。", "The key table could not be loaded."},
    {"键表没有完整载入。", "The key table did not load completely."},
    {"输入 {} 的按键在键表第 {} 行，但键表只有 {} 行。",
     "Input {} holds key table row {}, but the key table has only {} rows."},
    {"没有发送任何内容。", "Nothing was sent."},
    {"没有校验。", "Nothing was verified."},
    {"这不是 Zorvat Bin 文件", "This is not a Zorvat Bin file"},
    {"这个 Bin 文件是空的，没有发送。", "This Bin file is empty; nothing was sent."},
    {"文件名必须以小写的“.bin”结尾。", "The file name must end in lower-case \".bin\"."},
    {"请重新插拔转换器，然后再次发送这个文件。",
     "Unplug the converter, plug it in again and send this file again."},
    {"无法读取文件 {}", "Cannot read the file {}"},
    {"无法写入文件 {}", "Cannot write the file {}"},
    {"无法写入文件夹 {}", "Cannot write into the folder {}"},
    // Why a transfer failed.
    {"原因：{}（{}）", "Cause: {} ({})"},
    {"其他错误", "another error"},
    {"转换器不见了", "the converter is gone"},
    {"没有权限打开转换器", "no permission to open the converter"},
    {"转换器正被其他程序占用", "the converter is in use by another program"},
    {"转换器已被拔出", "the converter was unplugged"},
    {"转换器拒绝了这次传输", "the converter refused the transfer"},
    {"转换器没有及时应答", "the converter did not answer in time"},
    {"转换器一直在发送应答", "the converter keeps sending replies"},
    {"找到了转换器，但没有权限打开它。", "The converter was found, but this user may not open it."},
    {"请安装 udev 规则 70-zorvat-converter.rules（复制到 /etc/udev/rules.d/），然后运行",
     "Install the udev rule 70-zorvat-converter.rules (copy it to /etc/udev/rules.d/), then run"},
    {"并重新插拔转换器。", "and plug the converter in again."},
    // The converter named with --device.
    {"无法使用设备“{}”：{}", "Cannot use the device \"{}\": {}"},
    // The emulated converter and recorded sessions.
    {"无法保存模拟转换器的状态文件。", "Cannot save the emulated converter's state file."},
    {"回放的会话与录制的不同。", "The replayed session differs from the recorded one."},
    // The mouse settings' check.
    {"输入一个整数。", "Please enter an integer."},
    {"输入一个位于 {} 和 {} 之间的整数。", "Please enter an integer between {} and {}."},
    // Key maps imported from JSON and CSV, and pasted.
    {"第 {} 行：{}", "Line {}: {}"},
    {"条目“{}”：{}", "Entry \"{}\": {}"},
    {"没有名为“{}”的输入或设置", "no input or setting named \"{}\""},
    {"按键表中没有名为“{}”的按键", "the key table has no key named \"{}\""},
    {"按键表中没有第 {} 行", "the key table has no row {}"},
    {"{} 保留给转换器的高级校准，不能映射",
     "{} is reserved for the converter's advanced calibration and cannot be assigned"},
    {"重复的条目：{} 已经给出", "duplicate entry: {} was given already"},
    {"“{}”不是整数", "\"{}\" is not an integer"},
    {"{} 的取值范围是 {} 到 {}，不能是 {}", "{} takes {} to {}, not {}"},
    {"应当是“名称,值”两列", "expected two fields, \"name,value\""},
    {"应当是整数", "expected an integer"},
    {"应当是按键名称（字符串）", "expected a key name (a string)"},
    {"应当是对象", "expected an object"},
    {"只能有“inputs”和“settings”两部分", "only \"inputs\" and \"settings\" may be given"},
    {"这不是键映射的 CSV 文件：第一行应当是“name,value”",
     "this is not a key map CSV file: the first line must be \"name,value\""},
    {"这不是键映射的 CSV 文件：它是空的", "this is not a key map CSV file: it is empty"},
    {"这不是键映射的 JSON 文本：顶层应当是带有“inputs”和“settings”的对象",
     "this is not a key map in JSON: the top level must be an object with \"inputs\" and \"settings\""},
    {"这不是键映射的 JSON 文本：{}", "this is not a key map in JSON: {}"},
    {"文本超过 1 MiB", "the text is larger than 1 MiB"},
    {"这不是 UTF-8 文本", "this is not UTF-8 text"},
    {"只能导入 .json 或 .csv 文件", "only .json and .csv files can be imported"},
    {"没有写入任何文件。", "Nothing was written."},
    // The printed page of a key map.
    {"Zorvat 键映射", "Zorvat key map"},
    {"日期：{}", "Date: {}"},
    {"输入", "Inputs"},
    {"鼠标设置", "Mouse settings"},
    {"设置", "Setting"},
    {"查看模式", "Look mode"},
    {"狙击模式", "Sniper mode"},
};

// The parts of `line` that stand for the "{}" of `pattern`, if it matches.
std::optional<std::vector<std::string_view>> Match(std::string_view pattern, std::string_view line)
{
    constexpr std::string_view kHole = "{}";
    std::vector<std::string_view> literals;
    // Cuts the pattern at each "{}". "{}：发送 {}，读回 {}" gives "", "：发送 ", "，读回 " and "", so four
    // literals around three holes.
    for (std::size_t from = 0;;) {
        const std::size_t hole = pattern.find(kHole, from);
        literals.push_back(pattern.substr(from, hole == std::string_view::npos ? hole : hole - from));
        if (hole == std::string_view::npos)
            break;
        from = hole + kHole.size();
    }
    // A pattern without holes must equal the line exactly.
    if (literals.size() == 1) {
        if (line != pattern)
            return std::nullopt;
        return std::vector<std::string_view>{};
    }
    if (line.substr(0, literals.front().size()) != literals.front())
        return std::nullopt;
    std::vector<std::string_view> parts;
    std::size_t at = literals.front().size();
    for (std::size_t i = 1; i < literals.size(); ++i) {
        const bool last = i + 1 == literals.size();
        std::size_t found = 0;
        // The last literal is matched at the end of the line, and the ones before it at their
        // first place. For "原因：{}（{}）" and the line "原因：a（b（c）", the parts are "a" and "b（c".
        if (last) {
            // The length test keeps the last literal from overlapping text already taken, which
            // would give a part of negative length.
            if (line.size() < at + literals[i].size() ||
                line.substr(line.size() - literals[i].size()) != literals[i])
                return std::nullopt;
            found = line.size() - literals[i].size();
        } else {
            found = line.find(literals[i], at);
            if (found == std::string_view::npos)
                return std::nullopt;
        }
        parts.push_back(line.substr(at, found - at));
        at = found + literals[i].size();
    }
    return parts;
}

// Declared ahead because TranslatedPart and TranslatedLine call each other for nested messages.
std::string TranslatedLine(std::string_view line);

// A varying part: a text of the table, a controller input, or as it stands.
std::string TranslatedPart(std::string_view part)
{
    // Input names and mouse labels come before the table, so a part that is a controller input
    // gets that input's English name.
    for (const SlotInfo& slot : Slots()) {
        if (part == slot.Input)
            return slot.InputEn;
    }
    for (const MouseFieldInfo& field : MouseFields()) {
        if (part == field.Label)
            return field.LabelEn;
    }
    // A part can be a whole message, such as a cause inside "原因：{}（{}）", so it goes through the
    // table as well. An unmatched part stays as it is.
    return TranslatedLine(part);
}

std::string TranslatedLine(std::string_view line)
{
    // The first matching entry wins, so the table's order decides between patterns that could both
    // fit a line.
    for (const Entry& entry : kMessages) {
        const std::optional<std::vector<std::string_view>> parts = Match(entry.Chinese, line);
        if (!parts)
            continue;
        std::string out;
        std::size_t next = 0;
        std::string_view english = entry.English;
        // Each "{}" of the English takes the next part. A hole with no part left gets nothing, and
        // parts beyond the holes are dropped.
        for (std::size_t hole = english.find("{}"); hole != std::string_view::npos;
             hole = english.find("{}")) {
            out.append(english.substr(0, hole));
            if (next < parts->size())
                out += TranslatedPart((*parts)[next++]);
            // Searching the shrunken English, never `out`, keeps a "{}" inside a translated part
            // from being filled again.
            english.remove_prefix(hole + 2);
        }
        out.append(english);
        return out;
    }
    return std::string(line);
}

} // namespace

std::string Translated(std::string_view text, Language language)
{
    if (language == Language::Chinese)
        return std::string(text);
    std::string out;
    // Each line is translated on its own, so a message with its cause on the next line becomes two
    // translated lines. The newlines are kept.
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\n', from);
        out += TranslatedLine(text.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos)
            break;
        out += '\n';
        from = end + 1;
    }
    return out;
}

std::string Translated(std::string_view text)
{
    return Translated(text, ProgramLanguage());
}

} // namespace zorvat
