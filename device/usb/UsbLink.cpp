// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/usb/UsbLink.h"

#include <libusb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zorvat {

namespace {

// The limit for each SET_REPORT in SendReport; reads take their limit from the caller instead.
constexpr unsigned kControlTimeoutMs = 1000;
constexpr std::uint8_t kHidSetReport = 0x09;
constexpr std::uint8_t kHostToInterfaceClass = 0x21; // host to device, class request, to an interface
// Goes in the high byte of the control transfer's wValue; SendReport ORs the report id from byte 0
// into the low byte, so report id 1 gives 0x0201.
constexpr std::uint16_t kOutputReportType = 0x0200;

// Turns a libusb error from opening, detaching or claiming into the link's open error; NO_DEVICE
// and NOT_FOUND both read as NotFound, and any other unlisted code becomes Other.
OpenError ToOpenError(int code)
{
    switch (code) {
    case LIBUSB_ERROR_ACCESS:
        return OpenError::PermissionDenied;
    case LIBUSB_ERROR_BUSY:
        return OpenError::Busy;
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND:
        return OpenError::NotFound;
    default:
        return OpenError::Other;
    }
}

// The cause of a failed transfer; libusb's name of the error goes with Other.
LinkCause TransferCause(int code)
{
    // Serves both SendReport and ReadReport; ReadReport answers a timeout itself as
    // ReadStatus::Timeout, so only its other errors come here.
    switch (code) {
    case LIBUSB_ERROR_NO_DEVICE:
        return LinkCause::Unplugged;
    case LIBUSB_ERROR_PIPE:
        return LinkCause::Stalled;
    case LIBUSB_ERROR_TIMEOUT:
        return LinkCause::TimedOut;
    case LIBUSB_ERROR_BUSY:
        return LinkCause::Busy;
    case LIBUSB_ERROR_ACCESS:
        return LinkCause::PermissionDenied;
    default:
        return LinkCause::Other;
    }
}

// The path handed out and matched by Open, IdentityOf and TryAccess: bus 1, address 5 gives
// "usb:1:5".
std::string PathOf(libusb_device* device)
{
    return "usb:" + std::to_string(libusb_get_bus_number(device)) + ":" +
           std::to_string(libusb_get_device_address(device));
}

// The device node Linux gives the device: /dev/bus/usb/BBB/DDD.
std::string NodeOf(libusb_device* device)
{
    // Bus 1, address 5 gives "/dev/bus/usb/001/005"; both numbers fit in a byte, so 40 bytes hold
    // any node.
    char node[40];
    std::snprintf(node, sizeof node, "/dev/bus/usb/%03u/%03u", libusb_get_bus_number(device),
                  libusb_get_device_address(device));
    return node;
}

// The process's device list, freed when it goes.
struct DeviceList {
    // libusb returns the device count or a negative error; Count keeps that error for callers to
    // check.
    explicit DeviceList(libusb_context* context) { Count = libusb_get_device_list(context, &Devices); }
    ~DeviceList()
    {
        // Freeing with unref 1 drops the list's reference on each device, so a device pointer from
        // the list is only used inside the list's lifetime.
        if (Count >= 0)
            libusb_free_device_list(Devices, 1);
    }
    libusb_device** begin() const { return Devices; }
    // A negative Count gives an empty range, so a loop over a failed list runs zero times.
    libusb_device** end() const { return Devices + (Count > 0 ? Count : 0); }
    libusb_device** Devices = nullptr;
    ssize_t Count = 0;
};

// The bus and the port numbers from the root hub, "1-2.4" as Linux names the
// port; empty when libusb cannot tell them.
std::string PortPathOf(libusb_device* device)
{
    std::uint8_t ports[8];
    // A negative result, such as when the path is longer than the array, and zero both give an
    // empty text.
    const int count = libusb_get_port_numbers(device, ports, sizeof ports);
    if (count <= 0)
        return {};
    // Bus 1 with ports {2, 4} gives "1-2.4".
    std::string text = std::to_string(libusb_get_bus_number(device)) + "-";
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? "." : "") + std::to_string(ports[i]);
    return text;
}

// The serial number the device gives on an open handle; empty when it has none.
std::string SerialOf(libusb_device_handle* handle)
{
    libusb_device_descriptor descriptor{};
    // String index 0 means the device gives no serial number.
    if (libusb_get_device_descriptor(libusb_get_device(handle), &descriptor) != 0 ||
        descriptor.iSerialNumber == 0)
        return {};
    unsigned char text[128] = {};
    const int length =
        libusb_get_string_descriptor_ascii(handle, descriptor.iSerialNumber, text, sizeof text);
    if (length <= 0)
        return {};
    // The returned length, not a terminator, bounds the copy.
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

bool HasIds(libusb_device* device, std::uint16_t vendorId, std::uint16_t productId)
{
    libusb_device_descriptor descriptor{};
    // A device whose descriptor cannot be read never matches.
    return libusb_get_device_descriptor(device, &descriptor) == 0 && descriptor.idVendor == vendorId &&
           descriptor.idProduct == productId;
}

} // namespace

// The HID interface found by FindHidInterface, shared by Session and TryAccess's probe; Interface
// -1 means none was found.
struct UsbLink::HidInterface {
    int Interface = -1;
    std::uint8_t InEndpoint = 0;
    int InPacketSize = 64;
};

namespace {

// The HID interface with an interrupt IN endpoint in the active configuration
// of `device`, into `session`'s Interface, InEndpoint and InPacketSize
// (Interface stays -1 when there is none). libusb's error code, or 0.
int FindHidInterface(libusb_device_handle* device, UsbLink::HidInterface& session)
{
    libusb_config_descriptor* config = nullptr;
    const int code = libusb_get_active_config_descriptor(libusb_get_device(device), &config);
    if (code != 0)
        return code;
    // The break and the Interface < 0 tests end all three loops at the first match: the first HID
    // alternate setting, in descriptor order, with an interrupt IN endpoint wins.
    for (int i = 0; i < config->bNumInterfaces && session.Interface < 0; ++i) {
        const libusb_interface& candidate = config->interface[i];
        for (int a = 0; a < candidate.num_altsetting && session.Interface < 0; ++a) {
            const libusb_interface_descriptor& setting = candidate.altsetting[a];
            if (setting.bInterfaceClass != LIBUSB_CLASS_HID)
                continue;
            for (int e = 0; e < setting.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
                if ((endpoint.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN &&
                    (endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_INTERRUPT) {
                    session.Interface = setting.bInterfaceNumber;
                    session.InEndpoint = endpoint.bEndpointAddress;
                    // The read buffer holds at least one whole report when the endpoint's packet
                    // is smaller, and a whole packet when it is larger.
                    session.InPacketSize =
                        std::max<int>(endpoint.wMaxPacketSize, static_cast<int>(kReportSize));
                    break;
                }
            }
        }
    }
    // Returns 0 also when nothing was found, so callers test Interface too.
    libusb_free_config_descriptor(config);
    return 0;
}

} // namespace

// One opened device with its HID interface claimed, shared by the handles of a path.
struct UsbLink::Session : HidInterface {
    std::shared_ptr<libusb_context> Context; // outlives the device handle
    libusb_device_handle* Device = nullptr;
    bool Claimed = false;
    bool KernelDriverDetached = false;

    // Undoes Open in reverse: release the claim, reattach the driver, close. Context is destroyed
    // after this body, so libusb_exit cannot run before libusb_close.
    ~Session()
    {
        // A session whose libusb_open failed has nothing to undo.
        if (Device == nullptr)
            return;
        if (Claimed)
            libusb_release_interface(Device, Interface);
        if (KernelDriverDetached)
            libusb_attach_kernel_driver(Device, Interface); // give the device back to its driver
        libusb_close(Device);
    }
};

// Each Handle keeps its session alive; the claim lasts until the last Handle of the path goes.
class UsbLink::Handle final : public DeviceHandle {
public:
    explicit Handle(std::shared_ptr<Session> session) : Shared(std::move(session)) {}
    std::shared_ptr<Session> Shared;
};

UsbLink::UsbLink()
{
    // Checked before libusb_init, so a test program stops without touching USB.
    if (std::getenv(kForbidVariable) != nullptr) {
        std::fprintf(stderr, "FATAL: real USB access in a test program (%s is set); use the emulator\n",
                     kForbidVariable);
        std::abort();
    }
    libusb_context* context = nullptr;
    const int code = libusb_init(&context);
    // m_context stays empty; the other methods check it and report m_initError or return nothing.
    if (code != 0) {
        m_initError = std::string("libusb_init failed: ") + libusb_strerror(code);
        return;
    }
    // libusb_exit runs once the link and every Session and UsbWatch holding a copy are gone.
    m_context.reset(context, [](libusb_context* c) { libusb_exit(c); });
}

UsbLink::~UsbLink() = default;

FindResult UsbLink::FindDevicePath(std::uint16_t vendorId, std::uint16_t productId)
{
    FindResult result;
    if (!m_context) {
        result.Detail = m_initError;
        return result;
    }
    DeviceList list(m_context.get());
    if (list.Count < 0) {
        result.Message = Message(Msg::CouldNotAttachPnp);
        result.Detail =
            std::string("cannot list USB devices: ") + libusb_strerror(static_cast<int>(list.Count));
        return result;
    }
    // The first device with both ids in libusb's order; later ones are not looked at.
    for (libusb_device* device : list) {
        if (HasIds(device, vendorId, productId)) {
            result.Path = PathOf(device);
            return result;
        }
    }
    result.Detail = "no USB device with these ids";
    return result;
}

OpenResult UsbLink::Open(const std::string& path)
{
    OpenResult result;
    // A path already open, such as a read after a write handle, gets a second Handle on the same
    // session, not a second libusb_open. operator[] adds an empty entry for a new path, filled on
    // success.
    if (auto existing = m_sessions[path].lock()) {
        result.Handle = std::make_unique<Handle>(std::move(existing));
        return result;
    }
    if (!m_context) {
        result.Error = OpenError::Other;
        result.Detail = m_initError;
        return result;
    }

    auto session = std::make_shared<Session>();
    session->Context = m_context;
    int code = 0;
    {
        // The list's scope ends after libusb_open, whose handle keeps its own device reference.
        DeviceList list(m_context.get());
        libusb_device* found = nullptr;
        for (libusb_device* device : list)
            if (PathOf(device) == path)
                found = device;
        if (found == nullptr) {
            result.Error = OpenError::NotFound;
            result.Detail = "no USB device at " + path;
            return result;
        }
        code = libusb_open(found, &session->Device);
        if (code != 0) {
            // Reset so the Session destructor, run as `session` goes at return, does nothing.
            session->Device = nullptr;
            result.Error = ToOpenError(code);
            result.Detail = std::string("libusb_open: ") + libusb_error_name(code);
            return result;
        }
    }

    // Each failure return from here drops `session`, whose destructor closes the device and undoes
    // whichever of detach and claim was done.
    code = FindHidInterface(session->Device, *session);
    if (code != 0) {
        result.Error = ToOpenError(code);
        result.Detail = std::string("cannot read the configuration: ") + libusb_strerror(code);
        return result;
    }
    if (session->Interface < 0) {
        result.Error = OpenError::Other;
        result.Detail = "the device has no HID interface with an interrupt IN endpoint";
        return result;
    }

    // The kernel's HID driver gives the interface up for the time of the command.
    if (libusb_kernel_driver_active(session->Device, session->Interface) == 1) {
        code = libusb_detach_kernel_driver(session->Device, session->Interface);
        if (code != 0) {
            result.Error = ToOpenError(code);
            result.Detail = std::string("cannot detach the kernel driver: ") + libusb_error_name(code);
            return result;
        }
        // Set only after a detach that worked, so the destructor reattaches only what it took.
        session->KernelDriverDetached = true;
    }
    code = libusb_claim_interface(session->Device, session->Interface);
    if (code != 0) {
        result.Error = ToOpenError(code);
        result.Detail = std::string("cannot claim the HID interface: ") + libusb_error_name(code);
        return result; // the session gives the driver back as it goes
    }
    session->Claimed = true;

    // A weak_ptr: the map never keeps a device open by itself, and the next Open after the last
    // Handle goes opens anew.
    m_sessions[path] = session;
    result.Handle = std::make_unique<Handle>(std::move(session));
    return result;
}

OpenResult UsbLink::OpenDeviceForWrite(const std::string& path)
{
    return Open(path);
}

OpenResult UsbLink::OpenDeviceForRead(const std::string& path)
{
    return Open(path);
}

TransferResult UsbLink::SendReport(DeviceHandle& handle, const DeviceReport& report)
{
    // The handle must come from this link's Open; the static_cast relies on that.
    Session& session = *static_cast<Handle&>(handle).Shared;
    DeviceReport data = report; // libusb wants a writable buffer
    const int sent = libusb_control_transfer(session.Device, kHostToInterfaceClass, kHidSetReport,
                                             static_cast<std::uint16_t>(kOutputReportType | report[0]),
                                             static_cast<std::uint16_t>(session.Interface), data.data(),
                                             static_cast<std::uint16_t>(data.size()), kControlTimeoutMs);
    if (sent < 0)
        return TransferResult::Failed(TransferCause(sent), libusb_error_name(sent));
    // Fewer bytes than the report also counts as a failure.
    if (sent != static_cast<int>(data.size()))
        return TransferResult::Failed(LinkCause::Other, "short transfer: " + std::to_string(sent) + " of " +
                                                            std::to_string(data.size()) + " bytes");
    return {};
}

ReadResult UsbLink::ReadReport(DeviceHandle& handle, DeviceReport& report, std::uint32_t timeoutMs)
{
    Session& session = *static_cast<Handle&>(handle).Shared;
    // A buffer of a whole packet, so that a longer report is not an overflow.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(session.InPacketSize), 0);
    int got = 0;
    // libusb takes 0 as "no limit": never pass it.
    const unsigned limit = timeoutMs == 0 ? 1u : timeoutMs;
    const int code = libusb_interrupt_transfer(session.Device, session.InEndpoint, buffer.data(),
                                               static_cast<int>(buffer.size()), &got, limit);
    // A timeout is not an error: no cause is given.
    if (code == LIBUSB_ERROR_TIMEOUT)
        return ReadStatus::Timeout;
    if (code != 0)
        return {ReadStatus::Error, TransferCause(code), libusb_error_name(code)};
    // Byte 0 is the report id as the device sent it; a short report is padded with zeros.
    report.fill(0);
    // A 64-byte packet fills the first kReportSize bytes and drops the rest; a 10-byte packet
    // fills 10 bytes.
    std::copy_n(buffer.begin(), std::min<std::size_t>(static_cast<std::size_t>(got), kReportSize),
                report.begin());
    return ReadStatus::Report;
}

std::vector<DeviceInfo> UsbLink::Enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<DeviceInfo> devices;
    if (!m_context)
        return devices;
    DeviceList list(m_context.get());
    for (libusb_device* device : list) {
        if (!HasIds(device, vendorId, productId))
            continue;
        DeviceInfo info;
        info.Path = PathOf(device);
        info.Bus = libusb_get_bus_number(device);
        info.Address = libusb_get_device_address(device);
        info.VendorId = vendorId;
        info.ProductId = productId;
        // Opening (without claiming) tells whether the device node is accessible.
        libusb_device_handle* opened = nullptr;
        const int code = libusb_open(device, &opened);
        // The port path needs no open, so it is filled whether or not the open works.
        info.Identity.PortPath = PortPathOf(device);
        if (code == 0) {
            info.Openable = true;
            info.Identity.Serial = SerialOf(opened);
            libusb_close(opened);
        } else {
            info.Error = ToOpenError(code);
            info.Detail = libusb_strerror(code);
        }
        devices.push_back(info);
    }
    return devices;
}

ConverterIdentity UsbLink::IdentityOf(const std::string& path)
{
    ConverterIdentity identity;
    if (!m_context)
        return identity;
    DeviceList list(m_context.get());
    for (libusb_device* device : list) {
        if (PathOf(device) != path)
            continue;
        identity.PortPath = PortPathOf(device);
        // The command's own open when there is one; else a short open of its own.
        if (const auto session = m_sessions[path].lock()) {
            identity.Serial = SerialOf(session->Device);
        } else {
            libusb_device_handle* opened = nullptr;
            if (libusb_open(device, &opened) == 0) {
                identity.Serial = SerialOf(opened);
                libusb_close(opened);
            }
        }
        // Paths are unique, so the search stops at the first match.
        break;
    }
    return identity;
}

bool UsbLink::TransportStarted(std::string* error)
{
    // `error` may be null; it is only written when the context failed to start.
    if (!m_context && error)
        *error = m_initError;
    return m_context != nullptr;
}

std::vector<ProbedConverter> UsbLink::ListConverters()
{
    std::vector<ProbedConverter> converters;
    if (!m_context)
        return converters;
    DeviceList list(m_context.get());
    for (libusb_device* device : list)
        if (HasIds(device, kConverterVendorId, kConverterProductId))
            converters.push_back({PathOf(device), libusb_get_bus_number(device),
                                  libusb_get_device_address(device), NodeOf(device)});
    return converters;
}

ConverterAccess UsbLink::TryAccess(const ProbedConverter& converter)
{
    ConverterAccess access;
    if (!m_context) {
        access.Open = {LinkCause::Other, m_initError};
        return access;
    }
    // A plain open first: whether this user may, and the driver as it is.
    {
        DeviceList list(m_context.get());
        libusb_device* found = nullptr;
        for (libusb_device* device : list)
            if (PathOf(device) == converter.Path)
                found = device;
        if (found == nullptr) {
            access.Open = {LinkCause::NotFound, "no USB device at " + converter.Path};
            return access;
        }
        libusb_device_handle* opened = nullptr;
        const int code = libusb_open(found, &opened);
        if (code != 0) {
            access.Open = {ToOpenError(code), std::string("libusb_open: ") + libusb_error_name(code)};
            return access;
        }
        HidInterface hid;
        if (FindHidInterface(opened, hid) == 0 && hid.Interface >= 0) {
            const int active = libusb_kernel_driver_active(opened, hid.Interface);
            // 1 is Bound, 0 NotBound, a negative error Unknown; with no HID interface Driver keeps
            // its default.
            access.Driver = active == 1   ? DriverState::Bound
                            : active == 0 ? DriverState::NotBound
                                          : DriverState::Unknown;
        }
        // Closed before Open, so the probe's handle never overlaps the claimed one.
        libusb_close(opened);
    }
    // Then the open a command makes: the driver detached, the interface
    // claimed, and everything given back as the handle goes.
    const OpenResult claimed = Open(converter.Path);
    if (!claimed) {
        // Permission and not-found failures count against opening; any other, such as busy or a
        // failed detach, against claiming.
        if (claimed.Error == LinkCause::PermissionDenied || claimed.Error == LinkCause::NotFound)
            access.Open = {claimed.Error, claimed.Detail};
        else
            access.Claim = {claimed.Error, claimed.Detail};
    }
    return access;
}

namespace {

// libusb's hotplug events for one vendor and product id, handled on the
// thread that waits. The context outlives the link that made the watch.
class UsbWatch final : public ChangeWatch {
public:
    explicit UsbWatch(std::shared_ptr<libusb_context> context) : m_context(std::move(context)) {}
    ~UsbWatch() override
    {
        // Deregisters only a callback that Register succeeded with.
        if (m_registered)
            libusb_hotplug_deregister_callback(m_context.get(), m_callback);
    }

    bool Register(std::uint16_t vendorId, std::uint16_t productId)
    {
        // With no flags, devices already present do not fire the callback; only arrivals and
        // departures after registration do, filtered by both ids.
        const int code = libusb_hotplug_register_callback(
            m_context.get(),
            static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED |
                                              LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
            LIBUSB_HOTPLUG_NO_FLAGS, vendorId, productId, LIBUSB_HOTPLUG_MATCH_ANY, &UsbWatch::OnEvent, this,
            &m_callback);
        m_registered = code == LIBUSB_SUCCESS;
        return m_registered;
    }

    bool Wait(std::uint32_t maxMs) override
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::milliseconds(maxMs);
        // Reset on each call: only events handled during this Wait count.
        m_changed = 0;
        // exchange(false) clears the interrupt as it is seen, so one Interrupt ends one Wait.
        while (!m_changed && !m_interrupted.exchange(false)) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now());
            if (left.count() <= 0)
                break;
            // 1,500,000 µs left gives tv {1 s, 500000 µs}.
            timeval tv{static_cast<time_t>(left.count() / 1000000),
                       static_cast<suseconds_t>(left.count() % 1000000)};
            // Returns when the callback sets m_changed, the time is up, or Interrupt wakes it; an
            // error ends the wait with whatever was seen.
            if (libusb_handle_events_timeout_completed(m_context.get(), &tv, &m_changed) != 0)
                break;
        }
        return m_changed != 0;
    }

    void Interrupt() override
    {
        // Set before waking the handler, so the woken loop finds the flag.
        m_interrupted = true;
        libusb_interrupt_event_handler(m_context.get());
    }

private:
    static int LIBUSB_CALL OnEvent(libusb_context*, libusb_device*, libusb_hotplug_event, void* self)
    {
        // Runs inside the event handling of Wait, on its thread, so a plain int suffices.
        static_cast<UsbWatch*>(self)->m_changed = 1;
        return 0; // stay registered
    }

    std::shared_ptr<libusb_context> m_context;
    libusb_hotplug_callback_handle m_callback = 0;
    bool m_registered = false;
    // An int because libusb's completed argument is an int pointer.
    int m_changed = 0;
    std::atomic<bool> m_interrupted{false};
};

} // namespace

std::unique_ptr<ChangeWatch> UsbLink::WatchChanges(std::uint16_t vendorId, std::uint16_t productId)
{
    // Null means no change notifications: no context, no hotplug support in this libusb, or a
    // failed registration.
    if (!m_context || !libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG))
        return nullptr;
    auto watch = std::make_unique<UsbWatch>(m_context);
    if (!watch->Register(vendorId, productId))
        return nullptr;
    return watch;
}

} // namespace zorvat
