// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// A stand-in libusb-1.0 for the tests of the USB transport: the functions the
// transport calls, on two made-up devices (see FakeLibusb.h), with a log of
// every call and faults on request. Built as libusb-1.0.so.0 in a folder of
// its own; a test finds it first through LD_LIBRARY_PATH.
//
// The pure attribute reads of a listed device (bus number, address,
// libusb_get_device) and the error texts are not logged: they touch no device.
#include "FakeLibusb.h"

#include <libusb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct libusb_context {
    int Unused = 0;
};

// One made-up device, living in State::Devices so its address stays fixed for the whole run;
// handles and list entries point at it, and zorvat_fakeusb_reset overwrites it in place.
struct libusb_device {
    std::uint8_t Bus = 0;
    std::uint8_t Address = 0;
    std::uint16_t VendorId = 0;
    std::uint16_t ProductId = 0;
    std::vector<std::uint8_t> Ports;
    std::string Serial;
    bool Converter = false; // its reports go to the FakeUsbConverter
    // False drops the device from get_device_list and makes open, and every call that goes through
    // Refused, fail with LIBUSB_ERROR_NO_DEVICE.
    bool Plugged = true;
    // While true, claim_interface answers LIBUSB_ERROR_BUSY, so a claim has to follow
    // detach_kernel_driver.
    bool DriverBound = true;
    // The one handle holding interface 0, or null; checked by attach, claim, release and both
    // transfers, and cleared by release or by closing that handle.
    libusb_device_handle* ClaimedBy = nullptr;
};

struct libusb_device_handle {
    // Points into State::Devices and owns nothing, so libusb_close deletes only the handle.
    libusb_device* Device = nullptr;
};

namespace {

constexpr int kHidInterface = 0;
// The only endpoint libusb_interrupt_transfer answers on; the config descriptor lists it second.
constexpr unsigned char kInEndpoint = 0x81;
// The string index the device descriptor gives for a serial, and the only one
// libusb_get_string_descriptor_ascii answers.
constexpr std::uint8_t kSerialIndex = 3;

// A pending failure: the CallsLeft-th next call of Function (the name without "libusb_") returns
// Code instead of doing its work.
struct Fault {
    std::string Function;
    int CallsLeft = 0;
    int Code = 0;
};

// In listing order: index 0 the keyboard with no serial and one port, index 1 the converter;
// Plugged and DriverBound keep their default of true. The rest of the file reaches the converter
// as Devices[1].
std::array<libusb_device, 2> PluggedDevices()
{
    return {libusb_device{1, 2, 0x046D, 0xC31C, {1}, "", false},
            libusb_device{3, 7, 0x054C, 0x0268, {2, 4}, "ZV-0042", true}};
}

struct State {
    std::array<libusb_device, 2> Devices = PluggedDevices();
    FakeUsbConverter Converter{};
    std::vector<Fault> Faults;
    int TransfersBeforeUnplug = -1; // -1: never
    // One line per call, appended by Logged and read through zorvat_fakeusb_log.
    std::string Log;
};

State& Fake()
{
    // A function-local static, made on first use, so the state exists before any libusb call and
    // is shared by every test in the process.
    static State state;
    return state;
}

// Logs one call and passes its code on.
int Logged(const std::string& call, int code = 0)
{
    Fake().Log += call;
    // Only negative codes get the error name; a positive result such as a byte count is logged
    // like success, e.g. "open 3:7" against "open 3:7 -> LIBUSB_ERROR_BUSY".
    if (code < 0)
        Fake().Log += std::string(" -> ") + libusb_error_name(code);
    Fake().Log += '\n';
    return code;
}

// The code of a fault set on this call of `function`, or 0.
int Injected(const char* function)
{
    auto& faults = Fake().Faults;
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        // A call counts down the matching faults it reaches; the one that reaches zero is removed,
        // so it fires once. Example: zorvat_fakeusb_fail("open", 2, LIBUSB_ERROR_BUSY) lets the
        // first open through (2 to 1) and fails the second (1 to 0).
        if (it->Function == function && --it->CallsLeft == 0) {
            const int code = it->Code;
            faults.erase(it);
            return code;
        }
    }
    return 0;
}

// Two lowercase hex digits per byte, no separator: bytes 0x21 0x0a give "210a"; byte holds the two
// digits and the terminator.
std::string Hex(const unsigned char* data, int length)
{
    std::string text;
    char byte[3];
    for (int i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", data[i]);
        text += byte;
    }
    return text;
}

std::string Where(const libusb_device* device)
{
    // "bus:address", e.g. "3:7" for the converter, the form the device calls put in their log
    // lines.
    return std::to_string(device->Bus) + ":" + std::to_string(device->Address);
}

// The call on an open handle: an injected fault, else LIBUSB_ERROR_NO_DEVICE
// once the device is unplugged, else 0.
int Refused(const char* function, libusb_device_handle* handle)
{
    // The fault comes before the plug check, so a test can fail a call on a device still plugged
    // in.
    if (const int code = Injected(function))
        return code;
    return handle->Device->Plugged ? 0 : LIBUSB_ERROR_NO_DEVICE;
}

// Counts a transfer towards an unplug set with zorvat_fakeusb_unplug_after.
void CountTransfer()
{
    int& left = Fake().TransfersBeforeUnplug;
    // Example with zorvat_fakeusb_unplug_after(1): the first transfer takes left from 1 to 0 and
    // goes through; the second finds 0, unplugs the converter and then fails in Refused with
    // LIBUSB_ERROR_NO_DEVICE. Left stays 0, so later transfers unplug it again, which changes
    // nothing.
    if (left == 0)
        Fake().Devices[1].Plugged = false;
    else if (left > 0)
        --left;
}

// The configuration both devices have: HID interface 0 with an interrupt OUT
// endpoint before the interrupt IN one.
struct ConfigBlock {
    // First member, so the pointer handed out is also the block's address, which
    // libusb_free_config_descriptor casts back.
    libusb_config_descriptor Config{};
    libusb_interface Interface{};
    libusb_interface_descriptor Setting{};
    // Setting, Interface and Config point into this block, so it stays where it was allocated
    // until freed.
    std::array<libusb_endpoint_descriptor, 2> Endpoints{};
};

} // namespace

extern "C" {

void zorvat_fakeusb_reset()
{
    // Drops faults, the log and the converter hooks and plugs both devices in again, driver bound
    // and unclaimed; open handles keep pointing into the same array.
    Fake() = State();
}

void zorvat_fakeusb_set_converter(const FakeUsbConverter* converter)
{
    // Copies the struct; null restores the empty converter, whose null Take and NextInput accept
    // every SET_REPORT and time out every read.
    Fake().Converter = converter ? *converter : FakeUsbConverter{};
}

void zorvat_fakeusb_set_driver_bound(int bound)
{
    // Only the converter's flag; the keyboard's is never changed.
    Fake().Devices[1].DriverBound = bound != 0;
}

void zorvat_fakeusb_fail(const char* function, int nth, int code)
{
    // nth counts calls of that function from the next one on.
    Fake().Faults.push_back({function, nth, code});
}

void zorvat_fakeusb_unplug_after(int transfers)
{
    // Any negative count turns the unplug off, as reset does with -1.
    Fake().TransfersBeforeUnplug = transfers;
}

const char* zorvat_fakeusb_log()
{
    // Points at the live log string, so it stays valid only until the next logged call or reset;
    // copy it before calling again.
    return Fake().Log.c_str();
}

// --- libusb-1.0 ---------------------------------------------------------------------

int LIBUSB_CALL libusb_init(libusb_context** context)
{
    // Checked before allocating: a failed init creates nothing and leaves *context untouched.
    if (const int code = Injected("init"))
        return Logged("init", code);
    *context = new libusb_context;
    return Logged("init");
}

void LIBUSB_CALL libusb_exit(libusb_context* context)
{
    // Devices and the log survive, since they belong to State and not to the context.
    delete context;
    Logged("exit");
}

const char* LIBUSB_CALL libusb_error_name(int code)
{
    // Returns the constant's name; any code not listed, such as LIBUSB_ERROR_NO_MEM, comes back as
    // "LIBUSB_ERROR_OTHER". Logged uses it for its " -> " suffix.
    switch (code) {
    case LIBUSB_SUCCESS:
        return "LIBUSB_SUCCESS";
    case LIBUSB_ERROR_IO:
        return "LIBUSB_ERROR_IO";
    case LIBUSB_ERROR_INVALID_PARAM:
        return "LIBUSB_ERROR_INVALID_PARAM";
    case LIBUSB_ERROR_ACCESS:
        return "LIBUSB_ERROR_ACCESS";
    case LIBUSB_ERROR_NO_DEVICE:
        return "LIBUSB_ERROR_NO_DEVICE";
    case LIBUSB_ERROR_NOT_FOUND:
        return "LIBUSB_ERROR_NOT_FOUND";
    case LIBUSB_ERROR_BUSY:
        return "LIBUSB_ERROR_BUSY";
    case LIBUSB_ERROR_TIMEOUT:
        return "LIBUSB_ERROR_TIMEOUT";
    case LIBUSB_ERROR_OVERFLOW:
        return "LIBUSB_ERROR_OVERFLOW";
    case LIBUSB_ERROR_PIPE:
        return "LIBUSB_ERROR_PIPE";
    case LIBUSB_ERROR_NOT_SUPPORTED:
        return "LIBUSB_ERROR_NOT_SUPPORTED";
    default:
        return "LIBUSB_ERROR_OTHER";
    }
}

const char* LIBUSB_CALL libusb_strerror(int code)
{
    // Same text as libusb_error_name, so a message built from either reads as the constant's name.
    return libusb_error_name(code);
}

int LIBUSB_CALL libusb_has_capability(uint32_t)
{
    return 0; // no hotplug events: the transport then offers no watch
}

ssize_t LIBUSB_CALL libusb_get_device_list(libusb_context*, libusb_device*** list)
{
    // A fault returns the negative code as ssize_t without touching *list.
    if (const int code = Injected("get_device_list"))
        return Logged("get_device_list", code);
    std::vector<libusb_device*> plugged;
    // Only plugged devices are listed, so after an unplug a search finds just the keyboard.
    for (libusb_device& device : Fake().Devices)
        if (device.Plugged)
            plugged.push_back(&device);
    *list = new libusb_device*[plugged.size() + 1];
    // The array is one longer than the count and ends in a null pointer; the returned count leaves
    // that slot out.
    std::copy(plugged.begin(), plugged.end(), *list);
    (*list)[plugged.size()] = nullptr;
    Logged("get_device_list");
    return static_cast<ssize_t>(plugged.size());
}

void LIBUSB_CALL libusb_free_device_list(libusb_device** list, int)
{
    // The unref argument is ignored: the devices live in State and are never freed.
    delete[] list;
    Logged("free_device_list");
}

uint8_t LIBUSB_CALL libusb_get_bus_number(libusb_device* device)
{
    return device->Bus;
}

uint8_t LIBUSB_CALL libusb_get_device_address(libusb_device* device)
{
    return device->Address;
}

int LIBUSB_CALL libusb_get_port_numbers(libusb_device* device, uint8_t* ports, int length)
{
    const std::string call = "get_port_numbers " + Where(device);
    // The buffer must hold the whole path: the converter's two ports with a length of 1 give
    // LIBUSB_ERROR_OVERFLOW and write nothing; with room it returns 2, the keyboard 1.
    if (length < static_cast<int>(device->Ports.size()))
        return Logged(call, LIBUSB_ERROR_OVERFLOW);
    std::copy(device->Ports.begin(), device->Ports.end(), ports);
    Logged(call);
    return static_cast<int>(device->Ports.size());
}

int LIBUSB_CALL libusb_get_device_descriptor(libusb_device* device, libusb_device_descriptor* descriptor)
{
    *descriptor = {};
    // The descriptor was zeroed just above, so every field not set here reads 0.
    descriptor->bLength = LIBUSB_DT_DEVICE_SIZE;
    descriptor->bDescriptorType = LIBUSB_DT_DEVICE;
    descriptor->idVendor = device->VendorId;
    descriptor->idProduct = device->ProductId;
    // The keyboard's empty serial gives index 0, meaning it has no serial string.
    descriptor->iSerialNumber = device->Serial.empty() ? 0 : kSerialIndex;
    descriptor->bNumConfigurations = 1;
    // No fault point: this call always succeeds.
    return Logged("get_device_descriptor " + Where(device));
}

int LIBUSB_CALL libusb_get_active_config_descriptor(libusb_device* device, libusb_config_descriptor** config)
{
    const std::string call = "get_active_config_descriptor " + Where(device);
    if (const int code = Injected("get_active_config_descriptor"))
        return Logged(call, code);
    // A new block each call, to be handed back through libusb_free_config_descriptor; both devices
    // get the same layout and the device only names the log line.
    auto* block = new ConfigBlock;
    for (std::size_t i = 0; i < block->Endpoints.size(); ++i) {
        libusb_endpoint_descriptor& endpoint = block->Endpoints[i];
        endpoint.bLength = LIBUSB_DT_ENDPOINT_SIZE;
        endpoint.bDescriptorType = LIBUSB_DT_ENDPOINT;
        // i 0 gives the OUT endpoint 0x02, i 1 the IN endpoint, the order the header describes.
        endpoint.bEndpointAddress = i == 0 ? 0x02 : kInEndpoint;
        endpoint.bmAttributes = LIBUSB_TRANSFER_TYPE_INTERRUPT;
        endpoint.wMaxPacketSize = 64;
        endpoint.bInterval = 1;
    }
    libusb_interface_descriptor& setting = block->Setting;
    setting.bLength = LIBUSB_DT_INTERFACE_SIZE;
    setting.bDescriptorType = LIBUSB_DT_INTERFACE;
    setting.bInterfaceNumber = kHidInterface;
    setting.bNumEndpoints = static_cast<uint8_t>(block->Endpoints.size());
    setting.bInterfaceClass = LIBUSB_CLASS_HID;
    setting.endpoint = block->Endpoints.data();
    block->Interface.altsetting = &block->Setting;
    block->Interface.num_altsetting = 1;
    block->Config.bLength = LIBUSB_DT_CONFIG_SIZE;
    block->Config.bDescriptorType = LIBUSB_DT_CONFIG;
    block->Config.bNumInterfaces = 1;
    block->Config.bConfigurationValue = 1;
    block->Config.interface = &block->Interface;
    *config = &block->Config;
    return Logged(call);
}

void LIBUSB_CALL libusb_free_config_descriptor(libusb_config_descriptor* config)
{
    delete reinterpret_cast<ConfigBlock*>(config); // Config is the block's first member
    Logged("free_config_descriptor");
}

int LIBUSB_CALL libusb_open(libusb_device* device, libusb_device_handle** handle)
{
    const std::string call = "open " + Where(device);
    if (const int code = Injected("open"))
        return Logged(call, code);
    // After the fault check; each successful open makes a separate handle, and several handles can
    // share one device.
    if (!device->Plugged)
        return Logged(call, LIBUSB_ERROR_NO_DEVICE);
    *handle = new libusb_device_handle{device};
    return Logged(call);
}

void LIBUSB_CALL libusb_close(libusb_device_handle* handle)
{
    // Only the holder's close clears the claim; DriverBound is left alone, so a close without
    // attach_kernel_driver leaves the driver detached. No plug check: a handle on an unplugged
    // device is still freed.
    if (handle->Device->ClaimedBy == handle)
        handle->Device->ClaimedBy = nullptr; // as the kernel does when the file closes
    // Logged before the delete because Where reads through the handle.
    Logged("close " + Where(handle->Device));
    delete handle;
}

libusb_device* LIBUSB_CALL libusb_get_device(libusb_device_handle* handle)
{
    return handle->Device;
}

int LIBUSB_CALL libusb_get_string_descriptor_ascii(libusb_device_handle* handle, uint8_t index,
                                                   unsigned char* data, int length)
{
    const std::string call = "get_string_descriptor_ascii " + std::to_string(index);
    if (const int code = Refused("get_string_descriptor_ascii", handle))
        return Logged(call, code);
    const std::string& serial = handle->Device->Serial;
    // Any other index, and any index on the keyboard, is answered with a stall.
    if (index != kSerialIndex || serial.empty())
        return Logged(call, LIBUSB_ERROR_PIPE); // a device stalls a request for a string it has not
    // Copies at most length bytes and adds no terminator: a length of 4 gives "ZV-0" and returns
    // 4.
    const int copied = std::min(length, static_cast<int>(serial.size()));
    std::memcpy(data, serial.data(), static_cast<std::size_t>(copied));
    Logged(call);
    return copied;
}

int LIBUSB_CALL libusb_kernel_driver_active(libusb_device_handle* handle, int interface)
{
    const std::string call = "kernel_driver_active " + std::to_string(interface);
    if (const int code = Refused("kernel_driver_active", handle))
        return Logged(call, code);
    Logged(call);
    // Returns 1 or 0 after logging; the log line shows the interface, not the answer.
    return handle->Device->DriverBound ? 1 : 0;
}

int LIBUSB_CALL libusb_detach_kernel_driver(libusb_device_handle* handle, int interface)
{
    const std::string call = "detach_kernel_driver " + std::to_string(interface);
    if (const int code = Refused("detach_kernel_driver", handle))
        return Logged(call, code);
    // Detaching a driver that is not bound gives LIBUSB_ERROR_NOT_FOUND.
    if (!handle->Device->DriverBound)
        return Logged(call, LIBUSB_ERROR_NOT_FOUND);
    handle->Device->DriverBound = false;
    return Logged(call);
}

int LIBUSB_CALL libusb_attach_kernel_driver(libusb_device_handle* handle, int interface)
{
    const std::string call = "attach_kernel_driver " + std::to_string(interface);
    if (const int code = Refused("attach_kernel_driver", handle))
        return Logged(call, code);
    // Busy while any handle holds the interface, so the release must come before the driver can
    // return; also busy when already bound.
    if (handle->Device->DriverBound || handle->Device->ClaimedBy != nullptr)
        return Logged(call, LIBUSB_ERROR_BUSY);
    handle->Device->DriverBound = true;
    return Logged(call);
}

int LIBUSB_CALL libusb_claim_interface(libusb_device_handle* handle, int interface)
{
    const std::string call = "claim_interface " + std::to_string(interface);
    if (const int code = Refused("claim_interface", handle))
        return Logged(call, code);
    libusb_device& device = *handle->Device;
    // Busy while the driver is bound or another handle holds the claim; the holder claiming again
    // succeeds. The interface number is only logged.
    if (device.DriverBound || (device.ClaimedBy != nullptr && device.ClaimedBy != handle))
        return Logged(call, LIBUSB_ERROR_BUSY);
    device.ClaimedBy = handle;
    return Logged(call);
}

int LIBUSB_CALL libusb_release_interface(libusb_device_handle* handle, int interface)
{
    const std::string call = "release_interface " + std::to_string(interface);
    if (const int code = Refused("release_interface", handle))
        return Logged(call, code);
    // A handle without the claim gets LIBUSB_ERROR_NOT_FOUND; once unplugged Refused answers
    // first, and the claim stays until close clears it.
    if (handle->Device->ClaimedBy != handle)
        return Logged(call, LIBUSB_ERROR_NOT_FOUND);
    handle->Device->ClaimedBy = nullptr;
    return Logged(call);
}

// Only SET_REPORT (Output) to the claimed HID interface reaches the converter;
// it stalls any other request.
int LIBUSB_CALL libusb_control_transfer(libusb_device_handle* handle, uint8_t requestType, uint8_t request,
                                        uint16_t value, uint16_t index, unsigned char* data, uint16_t length,
                                        unsigned int)
{
    char setup[48];
    std::snprintf(setup, sizeof setup, "control_transfer %02x %02x %04x %04x ", requestType, request, value,
                  index);
    // Built before any check, so a failed transfer is logged with its setup fields and data as
    // well.
    const std::string call = setup + Hex(data, length);
    // Counted before Refused, so the transfer that trips the unplug is itself the first to fail.
    CountTransfer();
    if (const int code = Refused("control_transfer", handle))
        return Logged(call, code);
    if (handle->Device->ClaimedBy != handle)
        return Logged(call, LIBUSB_ERROR_BUSY);
    // The high byte of value is the report type: 0x0201 gives 0x02, the Output type the header
    // names. The keyboard stalls every request.
    if (!handle->Device->Converter || requestType != 0x21 || request != 0x09 || (value >> 8) != 0x02 ||
        index != kHidInterface)
        return Logged(call, LIBUSB_ERROR_PIPE);
    const FakeUsbConverter& converter = Fake().Converter;
    // With no Take every report is accepted; a negative code from Take is returned and logged,
    // anything else counts as success.
    if (converter.Take != nullptr)
        if (const int code = converter.Take(converter.Context, data, length); code < 0)
            return Logged(call, code);
    Logged(call);
    // Success returns the byte count, not 0.
    return length;
}

int LIBUSB_CALL libusb_interrupt_transfer(libusb_device_handle* handle, unsigned char endpoint,
                                          unsigned char* data, int length, int* got, unsigned int timeout)
{
    const std::string call = "interrupt_transfer " + Hex(&endpoint, 1) + " " + std::to_string(length) + " " +
                             std::to_string(timeout);
    *got = 0;
    // *got was cleared just above, so every failure reports zero bytes; reads count towards an
    // unplug as control transfers do.
    CountTransfer();
    if (const int code = Refused("interrupt_transfer", handle))
        return Logged(call, code);
    if (handle->Device->ClaimedBy != handle)
        return Logged(call, LIBUSB_ERROR_BUSY);
    // The keyboard, and any endpoint but 0x81 including the OUT endpoint 0x02, give
    // LIBUSB_ERROR_IO.
    if (!handle->Device->Converter || endpoint != kInEndpoint)
        return Logged(call, LIBUSB_ERROR_IO);
    const FakeUsbConverter& converter = Fake().Converter;
    // NextInput's code is returned unchanged; without it every read times out.
    const int code = converter.NextInput != nullptr
                         ? converter.NextInput(converter.Context, data, length, got, timeout)
                         : LIBUSB_ERROR_TIMEOUT;
    return Logged(call, code);
}

int LIBUSB_CALL libusb_hotplug_register_callback(libusb_context*, int, int, int, int, int,
                                                 libusb_hotplug_callback_fn, void*,
                                                 libusb_hotplug_callback_handle*)
{
    // Always refused, matching libusb_has_capability's 0.
    return Logged("hotplug_register_callback", LIBUSB_ERROR_NOT_SUPPORTED);
}

void LIBUSB_CALL libusb_hotplug_deregister_callback(libusb_context*, libusb_hotplug_callback_handle)
{
    Logged("hotplug_deregister_callback");
}

int LIBUSB_CALL libusb_handle_events_timeout_completed(libusb_context*, timeval*, int*)
{
    // Returns 0 at once without waiting for the timeout.
    return Logged("handle_events_timeout_completed");
}

void LIBUSB_CALL libusb_interrupt_event_handler(libusb_context*)
{
    Logged("interrupt_event_handler");
}

} // extern "C"
