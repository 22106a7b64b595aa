// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keytable/KeyNames.h"

#include <utility>

namespace zorvat {

namespace {

// The keys whose table names are Chinese words, by key code. The keypad's
// keys have two codes each: with Num Lock on and off.
constexpr std::pair<std::int32_t, const char*> kEnglishNames[] = {
    {0xBC, "Comma"},
    {0x14, "Caps Lock"},
    {0x08, "Backspace"},
    {0x0D, "Enter"},
    {0x20, "Space"},
    {0xAAC, "Left Shift"},
    {0xAAD, "Right Shift"},
    {0xAAE, "Left Ctrl"},
    {0xAAF, "Right Ctrl"},
    {0xAB0, "Left Alt"},
    {0xAB1, "Right Alt"},
    {0x5B, "Left Win"},
    {0x5C, "Right Win"},
    {0x5D, "Menu"},
    {0x91, "Scroll Lock"},
    {0x26, "Up Arrow"},
    {0x28, "Down Arrow"},
    {0x25, "Left Arrow"},
    {0x27, "Right Arrow"},
    {0x90, "Num Lock"},
    {0x6F, "Keypad /"},
    {0x6A, "Keypad *"},
    {0x6D, "Keypad -"},
    {0x6B, "Keypad +"},
    {0xAAB, "Keypad Enter"},
    {0xAA0, "Keypad 0"},
    {0x60, "Keypad 0"},
    {0xAA1, "Keypad 1"},
    {0x61, "Keypad 1"},
    {0xAA2, "Keypad 2"},
    {0x62, "Keypad 2"},
    {0xAA3, "Keypad 3"},
    {0x63, "Keypad 3"},
    {0xAA4, "Keypad 4"},
    {0x64, "Keypad 4"},
    {0xAA5, "Keypad 5"},
    {0x65, "Keypad 5"},
    {0x0C, "Keypad 5"},
    {0xAA6, "Keypad 6"},
    {0x66, "Keypad 6"},
    {0xAA7, "Keypad 7"},
    {0x67, "Keypad 7"},
    {0xAA8, "Keypad 8"},
    {0x68, "Keypad 8"},
    {0xAA9, "Keypad 9"},
    {0x69, "Keypad 9"},
    {0xAAA, "Keypad ."},
    {0x6E, "Keypad ."},
    {0xAB3, "Left Button"},
    {0xAB4, "Right Button"},
    {0xAB5, "Middle Button"},
    {0xABB, "Side Button 1 (Back)"},
    {0xABA, "Side Button 2 (Forward)"},
    {0xAB6, "Wheel Forward"},
    {0xAB7, "Wheel Back"},
    {0xAB8, "Wheel Tilt Left"},
    {0xAB9, "Wheel Tilt Right"},
};

} // namespace

// Looks the code up in kEnglishNames one pair at a time and returns the name of the first pair
// that matches. A keypad key is listed under each of its codes, so 0x60 and 0xAA0 both give
// "Keypad 0". Null means the code is not listed and the caller keeps the table name.
const char* EnglishKeyName(std::int32_t keyCode)
{
    for (const auto& [code, name] : kEnglishNames) {
        if (code == keyCode)
            return name;
    }
    return nullptr;
}

std::string KeyDisplayName(std::int32_t keyCode, const std::string& tableName, Language language)
{
    // An empty table name marks the empty row. It stays empty in English too, even if its key code
    // is in the list.
    if (language == Language::English && !tableName.empty()) {
        if (const char* english = EnglishKeyName(keyCode))
            return english;
    }
    // Reached in Chinese, for the empty row, and for a code that is not listed, such as a letter
    // or F1. The table name comes back unchanged.
    return tableName;
}

std::string KeyDisplayName(std::int32_t keyCode, const std::string& tableName)
{
    // Reads ProgramLanguage() on each call, so names follow the language in effect at that moment.
    return KeyDisplayName(keyCode, tableName, ProgramLanguage());
}

} // namespace zorvat
