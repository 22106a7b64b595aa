// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/KeyTester.h"

#include "keymap/KeyMap.h"
#include "keytable/KeyTable.h"

#include <algorithm>

namespace zorvat {

namespace {

// Capture's side of one input, with a slot always focused: every code
// it would assign is kept, nothing is shown.
class RecordingContext final : public CaptureContext {
public:
    explicit RecordingContext(bool leftCtrlDown) : m_leftCtrlDown(leftCtrlDown) {}
    // A slot is always focused, so CaptureInput goes on to assign; the slot number it passes is
    // ignored.
    std::optional<int> FocusedSlot() const override { return 0; }
    bool LeftCtrlDown() const override { return m_leftCtrlDown; }
    // Each assignment appends, in the order CaptureInput makes them.
    void AssignKeyCode(std::int32_t keyCode, int) override { Codes.push_back(keyCode); }
    void ShowReservedKeyMessage() override {}
    std::vector<std::int32_t> Codes;

private:
    bool m_leftCtrlDown;
};

} // namespace

std::vector<std::int32_t> CapturedKeyCodes(const CaptureEvent& event, bool leftCtrlDown)
{
    RecordingContext context(leftCtrlDown);
    CaptureInput(event, context);
    return context.Codes;
}

std::vector<int> SlotsDrivenBy(const KeyMap& map, const KeyTable& table,
                               const std::vector<std::int32_t>& codes)
{
    std::vector<int> slots;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::int32_t index = map.Slots[static_cast<std::size_t>(slot)];
        // Row 0 is an empty input. Rows at or past Count are skipped, so Entry is never asked for
        // a row the table lacks.
        if (index <= 0 || static_cast<std::size_t>(index) >= table.Count())
            continue; // empty, or a row the table does not have
        const std::int32_t code = table.Entry(static_cast<std::size_t>(index)).KeyCode;
        // Several slots may share a key code; each is listed, in slot order.
        if (std::find(codes.begin(), codes.end(), code) != codes.end())
            slots.push_back(slot);
    }
    return slots;
}

void KeyTester::Press(std::uint64_t source, const CaptureEvent& event, bool leftCtrlDown)
{
    // A repeat keeps the codes from the first press.
    if (m_held.count(source) != 0)
        return; // already down: a repeat
    std::vector<std::int32_t> codes = CapturedKeyCodes(event, leftCtrlDown);
    // A press that gives no codes is not stored, so its Release erases nothing.
    if (!codes.empty())
        m_held[source] = std::move(codes);
}

void KeyTester::Release(std::uint64_t source)
{
    m_held.erase(source);
}

void KeyTester::WheelStep(const WheelInput& step, std::uint32_t nowMs)
{
    // Each step restarts the lit time. The sum may wrap past 2^32, which CodesAt allows for.
    for (const std::int32_t code : CapturedKeyCodes(step, false))
        m_wheelUntil[code] = nowMs + kWheelLitMs;
}

void KeyTester::Clear()
{
    m_held.clear();
    m_wheelUntil.clear();
}

std::vector<std::int32_t> KeyTester::CodesAt(std::uint32_t nowMs) const
{
    std::vector<std::int32_t> codes;
    for (const auto& [source, held] : m_held)
        codes.insert(codes.end(), held.begin(), held.end());
    for (const auto& [code, until] : m_wheelUntil)
        if (static_cast<std::int32_t>(until - nowMs) > 0)
            codes.push_back(code);
    return codes;
}

std::uint32_t KeyTester::MsToNextChange(std::uint32_t nowMs) const
{
    // 0 means no wheel code is still lit; otherwise the result is the smallest time left.
    std::uint32_t next = 0;
    for (const auto& [code, until] : m_wheelUntil) {
        const auto left = static_cast<std::int32_t>(until - nowMs);
        if (left > 0 && (next == 0 || static_cast<std::uint32_t>(left) < next))
            next = static_cast<std::uint32_t>(left);
    }
    return next;
}

} // namespace zorvat
