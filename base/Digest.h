// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// A short digest that tells contents apart (not a cryptographic one): 64-bit
// FNV-1a, and its text of 16 lower-case hex digits. The emulator keeps the
// last binary file sent by it, and this computer's record of what each
// converter memory holds keeps the key map sent by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zorvat {

inline constexpr std::uint64_t kFnv1a64Offset = 0xcbf29ce484222325ULL;
inline constexpr std::uint64_t kFnv1a64Prime = 0x100000001b3ULL;

// `digest` (the offset basis for a fresh one) carried on over `bytes`, so
// that bytes given in several pieces digest as if given at once.
constexpr std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t digest = kFnv1a64Offset)
{
    for (const std::uint8_t byte : bytes)
        digest = (digest ^ byte) * kFnv1a64Prime;
    return digest;
}

// "af63bd4c8601b7df": 16 hex digits, leading zeros kept.
inline std::string DigestText(std::uint64_t digest)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, digest >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[digest & 0x0F];
    return text;
}

} // namespace zorvat
