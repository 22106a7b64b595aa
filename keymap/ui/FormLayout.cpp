// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/FormLayout.h"

#include <QtGlobal>

#include <vector>

namespace zorvat::form {

QRect ToPixels(const DuRect& du)
{
    const PxRect px = DuToPx(du);
    return QRect(px.X, px.Y, px.W, px.H);
}

bool IsStickPressBox(int boxId)
{
    return boxId == 1001 || boxId == 1002;
}

std::span<const Picture> Pictures()
{
    static const Picture pictures[] = {
        {339, ":/pictures/calibration.svg", 456, 294, 514, 530,
         //: Accessible name (for screen readers) of the calibration and firmware update picture beside the
         //: form.
         QT_TRANSLATE_NOOP("FormPictures", "高级校准与固件更新说明")},
        {340, ":/pictures/instructions.svg", 456, 1, 514, 474,
         //: Accessible name (for screen readers) of the key mapping instructions picture beside the form.
         QT_TRANSLATE_NOOP("FormPictures", "键位映射说明")},
        {341, ":/pictures/sniper_note.svg", 140, 265, 272, 22,
         //: Accessible name (for screen readers) of the sniper mode note on the form.
         QT_TRANSLATE_NOOP("FormPictures", "狙击模式说明：见键位映射说明第 4 条")},
        {342, ":/pictures/settings_title.svg", 70, 330, 445, 30,
         //: Accessible name (for screen readers) of the calibration title above the mouse settings.
         QT_TRANSLATE_NOOP("FormPictures", "Zorvat Converter 3.0 高级校准")},
        {343, ":/pictures/group1_header.svg", 80, 360, 113, 22,
         //: Accessible name (for screen readers) of the view mode column heading of the mouse settings.
         QT_TRANSLATE_NOOP("FormPictures", "查看模式")},
        {344, ":/pictures/group2_header.svg", 270, 360, 123, 22,
         //: Accessible name (for screen readers) of the sniper mode column heading of the mouse settings.
         QT_TRANSLATE_NOOP("FormPictures", "狙击模式")},
    };
    return pictures;
}

const std::array<int, 9>& MouseRowY()
{
    static const std::array<int, 9> rows{397, 417, 437, 457, 477, 517, 537, 557, 597};
    return rows;
}

std::span<const GridLine> GridLines()
{
    static const std::vector<GridLine> lines = [] {
        std::vector<GridLine> v;
        for (int i = 0; i < 12; ++i)
            v.push_back({{13, 393 + 20 * i, 398, 1}});
        for (int x : {13, 200, 230, 411})
            v.push_back({{x, 393, 1, 220}});
        return v;
    }();
    return lines;
}

std::span<const int> TabOrder()
{
    static const int order[] = {
        1010, 1008, 1004, 1006, 1007, 1005, 1000, 1001, 1019, 1017, 1020, 1018, 1003, 1016,
        1002, 1015, 1012, 1014, 1013, 1011, 1009, 1468, 1021, 1022, 1023, 1024, 1025, 1026,
        1027, 1028, 1029, 1038, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1039,
    };
    return order;
}

} // namespace zorvat::form
