// Small system services: platform strings, capitalising, feature values and the host test.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/ShortString.h"
#include "platform/gui/MenuFile.h"

namespace platform {

// A short string as a platform string (window and button titles).
QString toPlatformString(std::string_view text);
// Titles of buttons, boxes, tabs and menu items: Qt takes "&" as a shortcut marker, the program's texts
// mean a plain "&". These double it for Qt and undo that when a title is read back.
QString toPlatformTitle(std::string_view text);
std::string fromPlatformTitle(const QString& title);

// The first character in upper case when it is a lower-case letter; the rest unchanged.
Str255 capitalizeFirstLetter(const Str255& text);

// Feature values for the services the program asks about; 0 for any other selector.
namespace gestalt {
constexpr std::uint32_t speechRecognition = fourCharCode("srtb");  // non-zero when recognition can run
constexpr std::uint32_t speechSynthesis = fourCharCode("ttsc");    // bit 0 set when voices can speak
} // namespace gestalt
std::int32_t gestaltValue(std::uint32_t selector);

// A host name of letters, digits and hyphens in dot-separated labels, or a dotted IPv4 address.
bool isValidHostName(std::string_view host);
// True when a TCP connection to the host's port opens within the time-out. Runs no program and no shell;
// an invalid host name gives false at once. The wait runs the event loop with user input held back, so
// windows keep repainting and timers fire, but no click or key acts meanwhile.
bool pingHost(std::string_view host, int timeoutSeconds, std::uint16_t port);

// The full path of a file in a folder, for the program's short strings: empty when the folder cannot be
// found or the path would not fit (more than 253 bytes).
Str255 fullPathOfFile(const std::string& folder, const std::string& name);

} // namespace platform
