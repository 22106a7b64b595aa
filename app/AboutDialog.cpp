// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/AboutDialog.h"

#include "keymap/ui/FormLayout.h"
#include "keymap/ui/PictureCache.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace zorvat {

#ifndef ZORVAT_VERSION
#define ZORVAT_VERSION "3.0.0"
#endif

using zorvat::form::DuRect;
using zorvat::form::ToPixels;

namespace {

struct AboutText {
    DuRect Rect;
    const char* Text;
};

} // namespace

QString AboutDialog::VersionLine()
{
    //: First line of the About dialog, followed by the version number.
    return tr("Zorvatkey 键映射编辑器 ") + QStringLiteral(ZORVAT_VERSION);
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    //: Title of the About dialog (Help > About).
    setWindowTitle(tr("关于 Zorvat 3.0"));
    setModal(true);
    setFixedSize(ToPixels({0, 0, 383, 156}).size());
    QFont dialogFont = font();
    dialogFont.setPixelSize(12);
    setFont(dialogFont);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("appIcon"));
    icon->setGeometry(ToPixels({14, 14, 21, 20}));
    icon->setPixmap(zorvat::ApplicationIcon().pixmap(icon->size()));
    //: Accessible name (for screen readers) of the program icon in the About dialog.
    icon->setAccessibleName(tr("Zorvatkey 图标"));

    //: Button that closes the About dialog (OK).
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(ToPixels({281, 129, 50, 14}));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    const AboutText texts[] = {
        {{56, 20, 124, 11}, nullptr},
        {{57, 38, 124, 8}, /*: Label in the About dialog: heading of the thanks. */ QT_TR_NOOP("特别感谢：")},
        {{73, 51, 168, 8},
         /*: Label in the About dialog: who made the new interface. */ QT_TR_NOOP(
             "新界面：Zorvat Key Map Editor 开发组")},
        {{55, 79, 168, 8}, "Copyright © 2026 Zorvat"},
        {{55, 93, 284, 8},
         //: Label in the About dialog: trademark notice.
         QT_TR_NOOP("“PlayStation” 和 “PS3” 是 Sony Interactive Entertainment Inc. 的注册商标。")},
        {{55, 107, 284, 8},
         //: Label in the About dialog: notice that the product is not made or endorsed by Sony.
         QT_TR_NOOP("本产品并非由 Sony Interactive Entertainment 制造、赞助、授权或发行。")},
    };
    for (const AboutText& text : texts) {
        auto* label = new QLabel(text.Text ? tr(text.Text) : VersionLine(), this);
        // Room for the text's own height; the template's 8 units are for 8-point text.
        label->setGeometry(ToPixels(text.Rect).adjusted(0, -2, 40, 4));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    ok->setFocus();
}

} // namespace zorvat
