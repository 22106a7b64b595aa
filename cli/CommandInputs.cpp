// What several zorvatctl commands read before they work: the key table, a key
// map file, a file that must be readable.
#include "cli/Commands.h"

#include "base/FileIo.h"

#include "keymap/KeyMap.h"
#include "keymap/KeyMapFile.h"
#include "keytable/KeyTable.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <system_error>
#include <vector>

namespace zorvat::cli {

void BindAction(CLI::App* command, CommandAction& selected, CommandAction run)
{
    command->callback([&selected, run = std::move(run)] { selected = run; });
}

CLI::Validator MapNumber()
{
    return CLI::Validator(
        [](std::string& text) {
            return text == "1" || text == "2" ? std::string()
                                              : "the key map memory is 1 or 2, not \"" + text + "\"";
        },
        "1|2");
}

std::filesystem::path KeyTablePathFor(const GlobalOptions& opts)
{
    return opts.KeyTablePath.empty() ? LocateKeyTable() : std::filesystem::path(opts.KeyTablePath);
}

bool LoadKeyTableFor(const GlobalOptions& opts, KeyTable& table, std::ostream& err)
{
    const std::filesystem::path path = KeyTablePathFor(opts);
    std::string error;
    if (table.LoadFromFile(path, &error))
        return true;
    err << "zorvatctl: key table " << path.string() << ": "
        << (error.empty() ? std::string("could not be read completely") : error) << " (" << table.Count()
        << (table.Count() == 1 ? " row" : " rows") << " loaded)\n";
    return false;
}

bool CheckReadableFile(const std::filesystem::path& path, std::ostream& err)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec == std::errc::too_many_symbolic_link_levels) {
        err << "zorvatctl: " << path.string() << ": is a loop of symbolic links (or a chain of too many)\n";
        return false;
    }
    if (ec || !std::filesystem::exists(status)) {
        err << "zorvatctl: " << path.string() << ": no such file\n";
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        err << "zorvatctl: " << path.string() << ": is a folder, not a file\n";
        return false;
    }
    // A FIFO or a device is refused, not waited on.
    if (const FileReadResult probe = CheckRegularFile(path); !probe.Ok()) {
        err << "zorvatctl: " << path.string() << ": cannot be opened for reading: " << probe.Reason << '\n';
        return false;
    }
    return true;
}

bool ReadKeyMapFileFor(const std::filesystem::path& path, KeyMap& map, std::ostream& err)
{
    if (!CheckReadableFile(path, err))
        return false;
    map = KeyMap{};
    std::string error;
    ReadKeyMapFile(path, map, &error);
    if (!error.empty()) {
        err << "zorvatctl: " << path.string() << ": " << error << '\n';
        return false;
    }
    return true;
}

bool ReadKeyMapForCommand(const std::filesystem::path& path, const KeyTable& table, KeyMap& map,
                          std::ostream& err)
{
    if (!ReadKeyMapFileFor(path, map, err))
        return false;
    const std::vector<int> beyond = RefreshSlots(map, table);
    if (table.Count() == 0 && !beyond.empty()) {
        err << "zorvatctl: " << path.string()
            << ": the key table has no rows; every slot is shown without a name and gets the device bytes "
               "0\n";
        return true;
    }
    for (const int slot : beyond) {
        const auto index = static_cast<std::size_t>(slot);
        err << "zorvatctl: " << path.string() << ": slot " << slot << " (" << Slots()[index].InputEn
            << ") holds key table index " << map.Slots[index] << ", but the key table has only "
            << table.Count() << (table.Count() == 1 ? " row" : " rows")
            << "; the slot is shown without a name and gets the device bytes 0\n";
    }
    return true;
}

} // namespace zorvat::cli
