// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The controls of the stand-in libusb-1.0 (FakeLibusb.cpp) that the USB
// transport's tests load in place of the real library. The test program is
// linked against the real libusb and finds these functions with dlsym: when
// they are missing, the real library was loaded.
//
// The stand-in presents two devices: a keyboard 046D:C31C at bus 1 address 2,
// listed first, and the converter 054C:0268 at bus 3 address 7 (port 3-2.4,
// serial number "ZV-0042") whose HID interface 0 has an interrupt OUT endpoint
// 0x02 and an interrupt IN endpoint 0x81, bound to the kernel's driver.
//
// Every call that touches a device or the list is logged as one line (the
// reads of a listed device's bus number and address are not): the function's
// name without "libusb_", its arguments, and " -> LIBUSB_ERROR_..." when it
// fails:
//   open 3:7
//   kernel_driver_active 0
//   control_transfer 21 09 0201 0000 0111...    (the data in hex)
//   interrupt_transfer 81 64 2000
//   release_interface 0 -> LIBUSB_ERROR_NO_DEVICE
#pragma once

extern "C" {

// What the converter does with the reports: SET_REPORT (Output) control
// transfers go to Take, interrupt IN transfers ask NextInput. Both return a
// libusb code (0 when it went well). Without one, the converter takes every
// report and never has input (LIBUSB_ERROR_TIMEOUT).
struct FakeUsbConverter {
    void* Context;
    int (*Take)(void* context, const unsigned char* report, int length);
    int (*NextInput)(void* context, unsigned char* buffer, int length, int* got, unsigned timeoutMs);
};

// Everything as at the start: both devices plugged, the kernel driver bound,
// no faults, no converter, an empty log.
void zorvat_fakeusb_reset();
void zorvat_fakeusb_set_converter(const FakeUsbConverter* converter);
// Whether the kernel's driver holds the converter's HID interface.
void zorvat_fakeusb_set_driver_bound(int bound);
// The `nth` call (counted from 1, from now on) of `function` ("open",
// "claim_interface", "control_transfer", ...) fails with `code`, doing nothing.
void zorvat_fakeusb_fail(const char* function, int nth, int code);
// The converter is unplugged once `transfers` more transfers went through:
// it leaves the device list and every call on it fails with
// LIBUSB_ERROR_NO_DEVICE (libusb_close still frees the handle).
void zorvat_fakeusb_unplug_after(int transfers);
// The log so far, one call a line.
const char* zorvat_fakeusb_log();
}
