// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The JSON and CSV forms of a key map: what goes out comes back the same, and
// a text with any wrong entry is refused whole, naming the entry and why.
#include "base/Message.h"
#include "keymap/KeyMapExchange.h"
#include "keymap/json/KeyMapJson.h"
#include "keytable/KeyTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zorvat;

namespace {

// Built on the first call through a function-local static, so every test in this file shares one
// table loaded from ZORVAT_SOURCE_KEYTABLE, and the load happens once.
const KeyTable& ShippedTable()
{
    static const KeyTable table = [] {
        KeyTable t;
        t.LoadFromFile(ZORVAT_SOURCE_KEYTABLE);
        return t;
    }();
    return table;
}

// Sets the given slots to table rows and puts the two mouse settings into the map. It then calls
// RefreshSlots with the shipped table before returning, so the map is in the state the round-trip
// test compares it in. For example, MapWith({{4, 1}}, 30) gives slot 4 row 1, Mouse1 DeadZone1 30
// and Mouse2 RotationSpeed 127.
KeyMap MapWith(std::initializer_list<std::pair<int, std::int32_t>> slots, int deadZone11 = 14,
               int rotation2 = 127)
{
    KeyMap map;
    for (const auto& [slot, row] : slots)
        map.Slots[static_cast<std::size_t>(slot)] = row;
    // Both mouse groups use the same field names. The texts add the group number to them, so this
    // value is written as DeadZone11 and Mouse2's RotationSpeed as RotationSpeed2.
    map.Mouse1[DeadZone1] = deadZone11;
    map.Mouse2[RotationSpeed] = rotation2;
    RefreshSlots(map, ShippedTable());
    return map;
}

using Encode = std::function<std::string(const KeyMap&, const KeyTable&)>;
using Decode = std::function<ExchangeResult(std::string_view, const KeyTable&)>;

// Pairs an encoder with its decoder so one loop can run every check over both text forms.
struct Form {
    const char* Name;
    Encode Out;
    Decode In;
};

const Form kForms[] = {{"JSON", KeyMapToJson, KeyMapFromJson}, {"CSV", KeyMapToCsv, KeyMapFromCsv}};

TEST(KeyMapExchange, EveryFormGivesTheSameKeyMapBack)
{
    const KeyTable& table = ShippedTable();
    // Rows 94 and 95 are both "小键盘 0" (two key codes): the second must come back as itself.
    const KeyMap maps[] = {
        KeyMap{},
        MapWith({{0, 1}, {10, 17}, {14, 17}, {9, 119}, {21, 95}, {11, 94}}, 100, 1),
        MapWith({{3, 108}, {4, 125}, {20, 60}}, 1, 30),
    };
    // Every form is run against every map, including a new KeyMap{} with no slots set.
    for (const Form& form : kForms) {
        for (const KeyMap& map : maps) {
            const std::string text = form.Out(map, table);
            const ExchangeResult back = form.In(text, table);
            // A refusal ends the test at once and prints the rendered error together with the text
            // that was refused.
            ASSERT_TRUE(back.Ok()) << form.Name << ": " << back.ErrorText().Render() << "\n" << text;
            // Slots, DeviceBytes1 and both mouse groups must all match, so nothing is lost on the
            // way out or back.
            EXPECT_EQ(back.Map.Slots, map.Slots) << form.Name << "\n" << text;
            EXPECT_EQ(back.Map.DeviceBytes1, map.DeviceBytes1) << form.Name;
            EXPECT_EQ(back.Map.Mouse1, map.Mouse1) << form.Name;
            EXPECT_EQ(back.Map.Mouse2, map.Mouse2) << form.Name;
        }
    }
}

TEST(KeyMapExchange, NamesInputsAndKeysAsSetDoesAndShowsUnknownRowsByNumber)
{
    KeyMap map = MapWith({{4, 1}, {21, 95}});
    // Rows the table lacks are still written: as '#' followed by the row number.
    map.Slots[5] = 500; // beyond the table
    const std::string csv = KeyMapToCsv(map, ShippedTable());
    // The CSV always starts with the header line name,value.
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "name,value");
    EXPECT_NE(csv.find("\nd-pad-up,A\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nd-pad-right,#500\n"), std::string::npos) << csv;
    // Row 95 has a name in the table, yet it is written by number because row 94 carries the same
    // name.
    EXPECT_NE(csv.find("\nsniper-mode-key,#95\n"), std::string::npos) << csv;
    // 14 is the DeadZone11 that MapWith sets when no value is given.
    EXPECT_NE(csv.find("\nDeadZone11,14\n"), std::string::npos) << csv;
    const std::string json = KeyMapToJson(map, ShippedTable());
    EXPECT_NE(json.find("\"d-pad-up\": \"A\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"RotationSpeed2\": 127"), std::string::npos) << json;
}

TEST(KeyMapExchange, WrongEntriesAreRefusedWholeNamingWhereAndWhy)
{
    // What labels a failing case, Json picks the decoder, and Error only has to appear somewhere
    // in the English text.
    struct Case {
        const char* What;
        bool Json;
        std::string Text;
        std::string Error; // in English, as zorvatctl shows it
    };
    const std::string csv = "name,value\n";
    const Case cases[] = {
        {"unknown key", false, csv + "l1,Q\nd-pad-up,Hyperspace\n",
         "Line 3: the key table has no key named \"Hyperspace\""},
        {"unknown input", false, csv + "l4,Q\n", "Line 2: no input or setting named \"l4\""},
        {"row the table lacks", false, csv + "l1,#999\n", "Line 2: the key table has no row 999"},
        {"reserved key", false, csv + "l1,F3\n", "Line 2: F3 is reserved"},
        {"setting out of range", false, csv + "DeadZone11,101\n",
         "Line 2: DeadZone11 takes 1 to 100, not 101"},
        {"setting not a number", false, csv + "SensitivityX2,fast\n", "Line 2: \"fast\" is not an integer"},
        {"duplicate input, other spelling", false, csv + "l1,Q\nL1,W\n",
         "Line 3: duplicate entry: l1 was given already"},
        {"three fields", false, csv + "l1,Q,W\n", "Line 2: expected two fields"},
        {"no header", false, "l1,Q\n", "Line 1: this is not a key map CSV file"},
        {"not UTF-8", false, csv + "l1,\xff\n", "this is not UTF-8 text"},
        {"too large", false, csv + std::string(kExchangeMaxBytes, ' '), "larger than 1 MiB"},
        {"JSON unknown key", true, R"({"inputs": {"l1": "Nope"}})",
         "Entry \"inputs.l1\": the key table has no key named \"Nope\""},
        {"JSON duplicate name", true, R"({"inputs": {"l1": "Q", "l1": "W"}})",
         "Entry \"inputs.l1\": duplicate entry"},
        {"JSON duplicate setting", true, R"({"settings": {"DeadZone11": 3, "deadzone11": 4}})",
         "Entry \"settings.deadzone11\": duplicate entry"},
        {"JSON unknown setting", true, R"({"settings": {"DeadZone13": 3}})",
         "Entry \"settings.DeadZone13\": no input or setting named \"DeadZone13\""},
        {"JSON setting as text", true, R"({"settings": {"DeadZone11": 3.5}})",
         "Entry \"settings.DeadZone11\": expected an integer"},
        {"JSON unknown section", true, R"({"keys": {}})", "Entry \"keys\": only \"inputs\" and \"settings\""},
        {"not JSON", true, "name,value\nl1,Q\n", "this is not a key map in JSON"},
        {"JSON array", true, "[1, 2]", "the top level must be an object"},
        {"JSON number beyond a double", true, R"({"settings": {"DeadZone11": 1e400}})",
         "Entry \"settings.DeadZone11\": the number is too large"},
        {"JSON huge number alone", true, "1e2027", "this is not a key map in JSON: the number is too large"},
        {"JSON integer beyond int32", true, R"({"settings": {"DeadZone11": 4294967326}})",
         "DeadZone11 takes 1 to 100, not 4294967326"},
        {"CSV integer beyond int32", false, csv + "DeadZone11,-4294967326\n",
         "takes 1 to 100, not -4294967326"},
        {"JSON nested deeply", true,
         "{\"inputs\": {\"l1\": " + std::string(200000, '[') + std::string(200000, ']') + "}}",
         "Entry \"inputs.l1\": expected a key name"},
        {"JSON cut short", true, "{\"inputs\": {\"l1\": \"A\"", "line 1, character 22 does not follow"},
        {"JSON control characters", true, R"({"inputs": {"l1\u0007": "A"}})", "named \"l1\\x07\""},
        {"JSON section twice", true, R"({"inputs": {}, "inputs": {"l1": 3}})",
         "Entry \"inputs\": duplicate entry"},
    };
    // Each case must be refused as a whole (Ok() false), not read in part.
    for (const Case& c : cases) {
        const ExchangeResult result =
            c.Json ? KeyMapFromJson(c.Text, ShippedTable()) : KeyMapFromCsv(c.Text, ShippedTable());
        ASSERT_FALSE(result.Ok()) << c.What;
        // Asking for English fixes the expected text, whatever language Render() uses by default.
        const std::string english = result.ErrorText().Render(Language::English);
        EXPECT_NE(english.find(c.Error), std::string::npos) << c.What << ": " << english;
    }
}

TEST(KeyMapExchange, MissingEntriesTakeANewKeyMapsValuesAndCsvQuirksRead)
{
    const ExchangeResult result = KeyMapFromCsv(
        "\xEF\xBB\xBFName,Value\r\n\r\n  D-Pad Up , \"A\"\r\n\"DeadZone11\",30\r\n", ShippedTable());
    ASSERT_TRUE(result.Ok()) << result.ErrorText().Render();
    // d-pad-up is slot 4 and A is row 1, as the CSV naming test shows. DeadZone11 is 30.
    KeyMap expected = MapWith({{4, 1}}, 30);
    EXPECT_EQ(result.Map.Slots, expected.Slots);
    EXPECT_EQ(result.Map.Mouse1, expected.Mouse1);
    // Mouse2 is compared with a new key map's, not expected's. MapWith writes RotationSpeed into
    // Mouse2, and the text gives no Mouse2 entry.
    EXPECT_EQ(result.Map.Mouse2, KeyMap{}.Mouse2);
}

// Thousands of wrong entries: read in linear time, and the text of the
// problems lists twenty of them and how many more there are.
TEST(KeyMapExchange, ManyProblemsAreCountedNotAllListed)
{
    // Builds 60000 inputs named x0 to x59999, none of them a real input, so every entry is wrong.
    std::string json = "{\"inputs\": {";
    for (int i = 0; i < 60000; ++i)
        json += (i ? ", \"x" : "\"x") + std::to_string(i) + "\": \"A\"";
    json += "}}";
    const ExchangeResult result = KeyMapFromJson(json, ShippedTable());
    // Every wrong entry is kept as its own error, even though only some of them are shown.
    EXPECT_EQ(result.Errors.size(), 60000u);
    const Message text = result.ErrorText();
    // The shown problems plus one closing line that gives the rest as a count.
    ASSERT_EQ(text.Lines().size(), kShownProblems + 1);
    // The last line is rebuilt from its Id and Args so it can be rendered alone. 60000 errors less
    // the 20 shown gives 59980.
    EXPECT_EQ(Message(text.Lines().back().Id, text.Lines().back().Args).Render(Language::Chinese),
              "还有 59980 个问题");
}

} // namespace
