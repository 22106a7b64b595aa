#include "keymap/ui/FormLayout.h"

#include <QtGlobal>

#include <cmath>
#include <vector>

namespace zorvat::form {

int DuToPxX(int du)
{
    return static_cast<int>(std::lround(du * kPxPerDuX));
}
int DuToPxY(int du)
{
    return static_cast<int>(std::lround(du * kPxPerDuY));
}

QRect ToPixels(const DuRect& du)
{
    return QRect(DuToPxX(du.X), DuToPxY(du.Y), DuToPxX(du.W), DuToPxY(du.H));
}

const std::array<DuRect, 22>& SlotBoxRects()
{
    static const std::array<DuRect, 22> rects{{
        {164, 131, 51, 12}, // 1000 Select
        {143, 178, 40, 19}, // 1001 L3
        {265, 184, 41, 19}, // 1002 R3
        {233, 131, 51, 12}, // 1003 Start
        // The D-pad's boxes are wide enough for names such as "Wheel Forward":
        // up and down about their arms' middle, left and right outwards.
        {73, 109, 56, 12},  // 1004 D-pad up
        {106, 129, 56, 12}, // 1005 D-pad right
        {73, 150, 56, 12},  // 1006 D-pad down
        {41, 129, 56, 12},  // 1007 D-pad left
        {16, 61, 51, 12},   // 1008 L2
        {388, 63, 45, 12},  // 1009 R2
        {74, 68, 51, 12},   // 1010 L1
        {320, 69, 51, 12},  // 1011 R1
        {328, 86, 36, 12},  // 1012 Triangle
        {361, 114, 36, 12}, // 1013 Circle
        {327, 164, 36, 12}, // 1014 Cross
        {293, 115, 36, 12}, // 1015 Square
        {197, 152, 51, 12}, // 1016 Home
        {88, 184, 51, 12},  // 1017 left stick left
        {189, 184, 48, 12}, // 1018 left stick right
        {136, 156, 49, 12}, // 1019 left stick up
        {140, 209, 51, 12}, // 1020 left stick down
        {180, 282, 75, 12}, // 1021 sniper-mode key
    }};
    return rects;
}

bool IsStickPressBox(int boxId)
{
    return boxId == 1001 || boxId == 1002;
}

std::span<const Picture> Pictures()
{
    static const Picture pictures[] = {
        {339, ":/pictures/calibration.svg", 456, 294, 514, 530,
         QT_TRANSLATE_NOOP("FormPictures", "高级校准与固件更新说明")},
        {340, ":/pictures/instructions.svg", 456, 1, 514, 474,
         QT_TRANSLATE_NOOP("FormPictures", "键位映射说明")},
        {341, ":/pictures/sniper_note.svg", 140, 265, 272, 22,
         QT_TRANSLATE_NOOP("FormPictures", "狙击模式说明：见键位映射说明第 4 条")},
        {342, ":/pictures/settings_title.svg", 70, 330, 445, 30,
         QT_TRANSLATE_NOOP("FormPictures", "Zorvat Converter 3.0 高级校准")},
        {343, ":/pictures/group1_header.svg", 80, 360, 113, 22,
         QT_TRANSLATE_NOOP("FormPictures", "查看模式")},
        {344, ":/pictures/group2_header.svg", 270, 360, 123, 22,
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
