// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/ui/MemoryChoiceDialog.h"

#include "keymap/ui/FormLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

namespace zorvat {

using zorvat::form::DuRect;
using zorvat::form::ToPixels;

namespace {

// Template 328, in dialog units.
constexpr int kWidthDu = 217;
constexpr int kHeightDu = 103;
constexpr DuRect kOk{43, 70, 50, 14};
constexpr DuRect kCancel{111, 70, 50, 14};
constexpr DuRect kRadio1{58, 29, 85, 10};
constexpr DuRect kRadio2{58, 44, 85, 10};
constexpr DuRect kVerify{58, 57, 120, 10};

} // namespace

MemoryChoiceDialog::MemoryChoiceDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MemoryChoiceDialog"));
    //: Title of the dialog that chooses which converter memory to write (Send to Device).
    setWindowTitle(tr("键映射选择"));
    setModal(true);
    QFont dialogFont = font();
    dialogFont.setPixelSize(12); // "MS Shell Dlg", 8 points at 96 dpi
    setFont(dialogFont);
    setFixedSize(zorvat::form::DuToPxX(kWidthDu), zorvat::form::DuToPxY(kHeightDu));

    //: Button in the Send to Device dialog: write the key map (OK).
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("button1"));
    ok->setGeometry(ToPixels(kOk));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    //: Button in the Send to Device dialog: cancel.
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("button2"));
    cancel->setGeometry(ToPixels(kCancel));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* group = new QButtonGroup(this);
    const DuRect rects[2] = {kRadio1, kRadio2};
    for (int i = 0; i < 2; ++i) {
        //: Option in the Send to Device dialog; %1 is the memory's number, 1 or 2.
        auto* radio = new QRadioButton(tr("写入键映射 %1").arg(i + 1), this);
        radio->setObjectName(QStringLiteral("radio%1").arg(1459 + i));
        radio->setGeometry(ToPixels(rects[i]));
        group->addButton(radio, i);
        m_radios[i] = radio;
    }

    //: Check box in the Send to Device dialog: read the key map back and compare after writing.
    m_verify = new QCheckBox(tr("写入后校验"), this);
    m_verify->setObjectName(QStringLiteral("verifyAfterSend"));
    m_verify->setGeometry(ToPixels(kVerify));
    //: Tooltip of the check box that verifies after writing in the Send to Device dialog.
    m_verify->setToolTip(tr("写入后从转换器读回键映射，并与发送的比较"));
    m_bVerify = QSettings().value(QString::fromLatin1(kVerifySetting), true).toBool();

    // Tab order of the template: 确定, 取消, then the radio group, then the check box.
    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_radios[0]);
    setTabOrder(m_radios[1], m_verify);
    DoDataExchange(false);
}

QRadioButton* MemoryChoiceDialog::Radio(int index) const
{
    return index >= 0 && index < 2 ? m_radios[index] : nullptr;
}

void MemoryChoiceDialog::DoDataExchange(bool towardsMember)
{
    if (towardsMember) {
        m_nKeyMap = m_radios[1]->isChecked() ? 1 : 0;
        m_bVerify = m_verify->isChecked();
        return;
    }
    m_radios[m_nKeyMap == 1 ? 1 : 0]->setChecked(true);
    m_verify->setChecked(m_bVerify);
}

void MemoryChoiceDialog::showEvent(QShowEvent* event)
{
    DoDataExchange(false);
    QDialog::showEvent(event);
}

void MemoryChoiceDialog::accept()
{
    DoDataExchange(true);
    QSettings settings;
    if (settings.value(QString::fromLatin1(kVerifySetting), true).toBool() != m_bVerify)
        settings.setValue(QString::fromLatin1(kVerifySetting), m_bVerify);
    QDialog::accept();
}

} // namespace zorvat
