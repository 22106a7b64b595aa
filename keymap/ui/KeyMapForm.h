// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The key map editor form, the view of one key map document: the controller
// picture with one box per controller input, the sniper-mode box, the two
// columns of mouse settings, the send button and the instruction pictures.
// It shows what its document holds and passes the user's edits to it.
#pragma once

#include "keymap/KeyMap.h"
#include "keymap/ui/CaptureTarget.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

namespace zorvat {
class KeyMapDocument;
} // namespace zorvat

class QLineEdit;
class QPushButton;
class InputsTable;
class KeyListPopup;
class SlotBox;
namespace zorvat {
class KeyCaptureController;
}

namespace zorvat {

class KeyMapForm : public QWidget, public zorvat::CaptureTarget {
    Q_OBJECT
public:
    // The document outlives the form.
    explicit KeyMapForm(KeyMapDocument& document, QWidget* parent = nullptr);
    ~KeyMapForm() override;

    KeyMapDocument* GetDocument() const { return &m_document; }

    // A slot box (1000..1021) or a mouse-setting box (1022..1039); null for other ids.
    QLineEdit* Box(int boxId) const;
    QPushButton* SendButton() const { return m_sendButton; }
    // The box disabled while a send of this form runs: the slot box of the
    // left stick's up direction.
    QWidget* SendBusyBox() const;

    // The slot (0..21) of the focused slot box, else of the inputs table's
    // row when the table has the focus, else of the slot box that last had
    // the focus: what 清除输入框 and 从列表选择按键… work on.
    int CurrentSlot() const;
    void ClearCurrentSlot();
    // Opens the key list over the slot's box; a pick is one undo step.
    void OpenKeyList(int slot);
    // The key list while it is open, else null.
    KeyListPopup* OpenKeyListPopup() const;

    // --- key capture ----------------------------------------------------------
    std::optional<int> FocusedSlot() const override;
    void AssignKeyCode(std::int32_t keyCode, int slot) override;
    void ShowReservedKeyMessage() override;
    // F6 goes to the inputs table when it is shown, else to the first mouse
    // setting; Shift+F6 comes back to the slot box the focus left.
    void LeaveSlotBoxes() override;
    void ReturnToSlotBox() override;
    void SetInputsTable(InputsTable* table);
    void CaptureStateChanged(zorvat::CaptureState state) override;

    // --- recording every input in turn (编辑 → 依次录制) ---------------------
    // Capture starts in the first slot box of the tab order; each capture
    // moves on to the next box, which captures in turn. F6, the end of the
    // boxes, or the focus going to another control stops it.
    void StartRecordingInTurn();
    void StopRecordingInTurn();
    bool RecordingInTurn() const override { return m_recordIndex >= 0; }
    // 编辑 → 跳过此输入: on to the next input without a change.
    void SkipInput();
    // What the status bar says while recording: "下一个：L1".
    QString RecordingPrompt() const;
    // The state of the focused slot box (None when no slot box has the focus).
    zorvat::CaptureState CurrentCaptureState() const { return m_captureState; }

signals:
    // Button 1468 "发送到设备" was clicked: the form's key map is to be sent.
    void SendRequested(KeyMapForm* form);
    // A slot box got the focus (waiting), starts capturing, or no slot box
    // has the focus any more.
    void CaptureChanged(zorvat::CaptureState state);
    // Recording in turn started (true) or ended.
    void RecordingChanged(bool recording);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    // The boxes show what the document holds.
    void ShowDocument();
    // Tells a screen reader the new keys of a few changed slots.
    void AnnounceSlots(const QList<int>& changed);
    void FocusBox(int boxId);
    void OnFocusChanged(QWidget* old, QWidget* now);
    bool IsSlotBoxWidget(const QWidget* widget) const;

    KeyMapDocument& m_document;
    QPixmap m_controller;
    std::array<SlotBox*, zorvat::kSlotCount> m_slotBoxes{};
    std::array<QLineEdit*, zorvat::kMouseValueCount> m_mouseBoxes{}; // exchange order
    QPushButton* m_sendButton = nullptr;
    int m_lastSlot = 4; // D-pad up, which has the focus at first
    QPointer<InputsTable> m_inputsTable;
    zorvat::CaptureState m_captureState = zorvat::CaptureState::None;

    void RecordAt(int index, const QString& captured);
    int RecordingBoxId() const;
    std::optional<int> RecordingSlot() const;
    zorvat::KeyCaptureController* m_capture = nullptr;
    int m_recordIndex = -1; // into the slot boxes in tab order; -1: not recording
};

} // namespace zorvat
