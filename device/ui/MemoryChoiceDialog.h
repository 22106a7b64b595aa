// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The key map choice dialog of "发送到设备" (template 328): which of the
// converter's two key map memories to write, "写入键映射 1" or "写入键映射 2".
#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace zorvat {

class MemoryChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit MemoryChoiceDialog(QWidget* parent = nullptr);

    // The checked radio button of the group that begins at 1459: 0 for key map
    // 1 (checked when the dialog opens), 1 for key map 2. Read it after exec()
    // returned QDialog::Accepted.
    int m_nKeyMap = 0;
    // "写入后校验": read the key map back after writing it. On when first
    // used, then as the user last confirmed it (kept in the settings).
    bool m_bVerify = true;
    static constexpr const char* kVerifySetting = "Device/VerifyAfterSend";

    // The radio buttons 1459 and 1460, and the buttons 1 ("确定") and 2 ("取消").
    QRadioButton* Radio(int index) const;
    QCheckBox* VerifyBox() const { return m_verify; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // towardsMember true: the checked button into m_nKeyMap; false: the other way.
    void DoDataExchange(bool towardsMember);

    QRadioButton* m_radios[2] = {};
    QCheckBox* m_verify = nullptr;
};

} // namespace zorvat
