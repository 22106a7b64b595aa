// The core's message table: whole lines, lines with parts that vary, and the
// parts translated in turn.
#include "device/DeviceLink.h"
#include "device/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zorvat::Language;
using zorvat::Translated;

TEST(Messages, EnglishLineByLine)
{
    struct Case {
        const char* Chinese;
        const char* English;
    };
    const Case cases[] = {
        {"完成", "Done"},
        {"写入失败\n原因：转换器已被拔出（LIBUSB_ERROR_NO_DEVICE）",
         "Writing failed\nCause: the converter was unplugged (LIBUSB_ERROR_NO_DEVICE)"},
        // A controller input, a mouse setting and a file name inside a line.
        {"方向键 上：发送 04 00，读回 （无）", "D-pad up: sent 04 00, read back (none)"},
        {"查看模式 盲区 2：文件 200，读回 -56", "Look mode Dead zone 2: file 200, read back -56"},
        {"无法读取文件 /k/按键.bin\nit is larger than 1 MiB",
         "Cannot read the file /k/按键.bin\nit is larger than 1 MiB"},
        {"输入一个位于 1 和 100 之间的整数。", "Please enter an integer between 1 and 100."},
        {"无法使用设备“emulator:s.json”：bad state", "Cannot use the device \"emulator:s.json\": bad state"},
        // What the table does not know stays; so do empty lines.
        {"某个新消息\n\n完成", "某个新消息\n\nDone"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Translated(c.Chinese, Language::English), c.English) << c.Chinese;
        EXPECT_EQ(Translated(c.Chinese, Language::Chinese), c.Chinese);
    }
}

TEST(Messages, EveryCauseAndThePermissionHintHaveEnglish)
{
    using zorvat::LinkCause;
    for (LinkCause cause :
         {LinkCause::NotFound, LinkCause::PermissionDenied, LinkCause::Busy, LinkCause::Other,
          LinkCause::Unplugged, LinkCause::Stalled, LinkCause::TimedOut}) {
        const std::string english =
            Translated(zorvat::CauseLine(cause, "LIBUSB_ERROR_IO"), Language::English);
        EXPECT_EQ(english.rfind("Cause: ", 0), 0u) << english;
        EXPECT_EQ(english.find("原因"), std::string::npos) << english;
    }
    const std::string hint = Translated(zorvat::PermissionHint(), Language::English);
    for (unsigned char c : hint)
        ASSERT_LT(c, 0x80) << hint;
    EXPECT_NE(hint.find("udevadm"), std::string::npos);
}

} // namespace
