// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Key maps from GIMX configuration files: the XML that the GIMX adapter (a PC
// acting as a PS3 controller) keeps its per-game key maps in.
//
//   <root>
//     <controller id="1" type="Sixaxis">
//       <configuration id="1">
//         <button_map>
//           <button id="abs_axis_11">
//             <device type="keyboard" id="0" name=""/>
//             <event type="button" id="q"/>
//           </button>
//         </button_map>
//         <axis_map>
//           <axis id="rel_axis_1-"> ... </axis>
//         </axis_map>
//       </configuration>
//       <configuration id="2">
//         <trigger type="mouse" id="0" name="" button_id="BUTTON_RIGHT" switch_back="yes"/>
//       </configuration>
//     </controller>
//   </root>
//
// The first controller (type "Sixaxis" or none) is read. Its configuration 1
// gives the key and mouse button of each input: a control is named either
// "abs_axis_0".."abs_axis_16" and "rel_axis_0-", "rel_axis_1+" (the left
// stick's directions), or by the older names "select", "l1", "lstick up" and so
// on. The trigger of configuration 2 becomes the sniper mode key. What has no
// place in a key map (mouse motion, further controllers and configurations,
// joystick bindings, a second key on an input) is listed in a report, and the
// mouse settings keep their defaults.
#pragma once

#include "keymap/KeyMapExchange.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zorvat {

class KeyTable;

// Elements nest at most this deep (a configuration file nests six deep).
inline constexpr std::size_t kGimxMaxDepth = 16;
// The report keeps this many lines, and counts the rest.
inline constexpr std::size_t kGimxReportLines = 50;

struct GimxResult : ExchangeResult {
    // What was not carried into the key map, a line each naming the element.
    std::vector<Message> NotCarried;
    std::size_t MoreNotCarried = 0;
    // The report: NotCarried, then "还有 N 项没有导入" when there were more;
    // empty when everything was carried.
    Message ReportText() const;
};

// Reads a GIMX configuration (at most kExchangeMaxBytes). Refuses text that is
// not XML, a DOCTYPE or entity declaration (nothing is fetched or expanded),
// elements nested deeper than kGimxMaxDepth, a root other than <root>, a
// controller other than Sixaxis, a file without configuration 1, a binding
// without its device or event, and a key the key table lacks or that F1 to F8
// keep for the converter. The slots get the device bytes of their rows.
GimxResult KeyMapFromGimx(std::string_view xml, const KeyTable& table);

// GIMX's names of keys and mouse buttons with the key table's device bytes of
// the same input: the HID usage of a key (DeviceByte2 0), a mouse button's bit
// (DeviceByte2 1), a wheel direction (DeviceByte2 2).
struct GimxKey {
    const char* Name;
    std::uint8_t DeviceByte1;
    std::uint8_t DeviceByte2;
};
std::span<const GimxKey> GimxKeys();

} // namespace zorvat
