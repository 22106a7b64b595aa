// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The message catalogue: every message in both languages with the same
// arguments, each used and none a copy of another, and messages rendered with
// their parts in either language.
#include "base/Message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zorvat::Language;
using zorvat::Message;
using zorvat::MessageArg;
using zorvat::Msg;

// The "{n}" holes of a template.
std::multiset<char> Holes(std::string_view text)
{
    std::multiset<char> holes;
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
            holes.insert(text[i + 1]);
    }
    return holes;
}

bool HasHan(std::string_view text)
{
    // The CJK blocks and full-width punctuation all start with 0xE3..0xE9 or 0xEF in UTF-8.
    for (unsigned char c : text) {
        if (c >= 0xE3 && c <= 0xEF)
            return true;
    }
    return false;
}

TEST(MessageCatalogue, EveryMessageHasBothLanguagesWithTheSameArgumentsAUniqueKeyAndAContext)
{
    std::set<std::string_view> keys;
    for (const Msg id : zorvat::AllMessages()) {
        const std::string_view key = zorvat::MessageKey(id);
        EXPECT_TRUE(keys.insert(key).second) << "key used twice: " << key;
        const std::string_view chinese = zorvat::MessageTemplate(id, Language::Chinese);
        const std::string_view english = zorvat::MessageTemplate(id, Language::English);
        EXPECT_FALSE(chinese.empty()) << key;
        EXPECT_FALSE(english.empty()) << key;
        EXPECT_FALSE(HasHan(english)) << key << ": " << english;
        EXPECT_EQ(Holes(chinese), Holes(english)) << key;
        // The translator's context says where the text is shown and what each hole is.
        const std::string_view context = zorvat::MessageContext(id);
        EXPECT_FALSE(context.empty()) << key << " has no context for translators";
        for (const char hole : Holes(english)) {
            const std::string name = {'{', hole, '}'};
            EXPECT_NE(context.find(name), std::string_view::npos)
                << key << ": the context does not say what " << name << " is";
        }
    }
}

// The ids of the catalogue by name, in its order.
const std::vector<std::string>& IdNames()
{
    static const std::vector<std::string> names = {
#define ZORVAT_MESSAGE(id, ...) #id,
#include "base/Catalogue.def"
#undef ZORVAT_MESSAGE
    };
    return names;
}

// Every "Msg::Name" written in the program's sources (tests left out: a
// message only a test names is not shown to anyone).
std::set<std::string> IdsUsedInSources()
{
    namespace fs = std::filesystem;
    const std::regex use(R"(Msg::([A-Za-z0-9_]+))");
    std::set<std::string> used;
    const fs::path root(ZORVAT_SOURCE_DIR);
    for (const char* folder : {"app", "base", "cli", "device", "keymap", "keytable", "qtutils"}) {
        if (!fs::exists(root / folder))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (auto it = std::sregex_iterator(source.begin(), source.end(), use);
                 it != std::sregex_iterator(); ++it)
                used.insert((*it)[1].str());
        }
    }
    return used;
}

TEST(MessageCatalogue, EveryIdIsUsedAndNoTwoIdsCarryTheSameText)
{
    const std::set<std::string> used = IdsUsedInSources();
    ASSERT_FALSE(used.empty()) << "no sources under " << ZORVAT_SOURCE_DIR;
    std::map<std::pair<std::string_view, std::string_view>, std::string> seen;
    const std::vector<Msg> all = zorvat::AllMessages();
    ASSERT_EQ(all.size(), IdNames().size());
    for (const Msg id : all) {
        const std::string& name = IdNames()[static_cast<std::size_t>(id)];
        EXPECT_TRUE(used.count(name) != 0)
            << "Msg::" << name << " is used nowhere: remove it from the catalogue";
        const auto text = std::make_pair(zorvat::MessageTemplate(id, Language::Chinese),
                                         zorvat::MessageTemplate(id, Language::English));
        const auto [first, added] = seen.emplace(text, name);
        EXPECT_TRUE(added) << "Msg::" << name << " says the same as Msg::" << first->second << ": \""
                           << text.first << "\" / \"" << text.second << "\"";
    }
}

TEST(MessageCatalogue, RendersLinesAndPartsInEitherLanguage)
{
    Message message(Msg::WriteFailed);
    message.Then(Msg::CauseLine, {Message(Msg::CauseUnplugged), "LIBUSB_ERROR_NO_DEVICE"});
    message.Then(Msg::DifferenceSent,
                 {MessageArg::Named("方向键 上", "D-pad up"), "04 00", Message(Msg::NoKey)});
    message.Then(Msg::EnterIntegerBetween, {1, 100});
    EXPECT_EQ(message.Render(Language::Chinese), "写入失败\n"
                                                 "原因：转换器已被拔出（LIBUSB_ERROR_NO_DEVICE）\n"
                                                 "方向键 上：发送 04 00，读回 （无）\n"
                                                 "输入一个位于 1 和 100 之间的整数。");
    EXPECT_EQ(message.Render(Language::English),
              "Writing failed\n"
              "Cause: the converter was unplugged (LIBUSB_ERROR_NO_DEVICE)\n"
              "D-pad up: sent 04 00, read back (none)\n"
              "Please enter an integer between 1 and 100.");
    EXPECT_TRUE(message.Has(Msg::CauseLine));
    EXPECT_EQ(message.Id(), Msg::WriteFailed);
    // Text from outside stays as it is, "{1}" in it included.
    EXPECT_EQ(Message::Verbatim("a {1} b").Render(Language::English), "a {1} b");
    EXPECT_EQ(Message().Render(Language::English), "");
}

} // namespace
