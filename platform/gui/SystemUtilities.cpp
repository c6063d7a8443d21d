/*
 * Converts text between the program's byte strings and Qt's, and answers questions about installed
 * speech data, file paths and hosts. The functions keep no state between calls. toPlatformTitle,
 * capitalizeFirstLetter and pingHost read their text through toPlatformString, as UTF-8, and
 * pingHost tests the name with isValidHostName before it connects.
 */
#include "platform/gui/SystemUtilities.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/core/PrivateEvents.h"

namespace platform {

QString toPlatformString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QString toPlatformTitle(std::string_view text)
{
    return toPlatformString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

std::string fromPlatformTitle(const QString& title)
{
    // The replacement works in place, so it is done on a copy; "&&&&" becomes "&&" and a lone "&"
    // stays.
    return QString(title).replace(QLatin1String("&&"), QLatin1String("&")).toStdString();
}

Str255 capitalizeFirstLetter(const Str255& text)
{
    if (text.empty()) return text;
    const QString whole = toPlatformString(text.view());
    const QList<uint> points = whole.toUcs4();
    const char32_t first = points.front();
    if (!QChar::isLower(first)) return text;
    const char32_t upper = QChar::toUpper(first);
    QString head = QString::fromUcs4(&upper, 1);
    // The rest is cut by the UTF-8 length of the original letter, since its upper case may take a
    // different number of bytes: "é" takes two, so the tail starts at byte 2.
    const std::size_t firstBytes = QString::fromUcs4(&first, 1).toUtf8().size();
    std::string result = head.toStdString();
    result.append(text.view().substr(firstBytes));
    return Str255(result);
}

std::int32_t gestaltValue(std::uint32_t selector)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (selector == gestalt::speechSynthesis) {
        for (const char* folder : {"/usr/lib/x86_64-linux-gnu/espeak-ng-data", "/usr/lib/aarch64-linux-gnu/espeak-ng-data",
                                   "/usr/share/espeak-ng-data"})
            if (fs::exists(fs::path(folder) / "phontab", error)) return 1;
        return 0;
    }
    if (selector == gestalt::speechRecognition) {
#ifdef POCKETSPHINX_MODELDIR
        if (fs::exists(fs::path(POCKETSPHINX_MODELDIR) / "en-us", error)) return 1;
#endif
        return 0;
    }
    return 0;
}

Str255 fullPathOfFile(const std::string& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Canonical resolves links and needs an existing folder; the file itself need not exist.
    fs::path parent = fs::canonical(fs::path(folder), error);
    if (error || !fs::is_directory(parent, error) || name.empty()) return Str255();
    const std::string path = (parent / name).string();
    if (path.size() > 253) return Str255();
    return Str255(path);
}

bool isValidHostName(std::string_view host)
{
    if (host.empty() || host.size() > 253) return false;
    // One final dot is allowed, so "a.b." passes, while "a.b.." still ends in an empty label and
    // fails.
    if (host.back() == '.') host.remove_suffix(1);
    std::size_t start = 0;
    // The end itself counts as a start, so that an empty last label is seen: "a." has size 2 and
    // start becomes 2.
    while (start <= host.size()) {
        std::size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        // isalnum is undefined for negative values, hence the cast for bytes above 127.
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        start = end + 1;
    }
    return true;
}

bool pingHost(std::string_view host, int timeoutSeconds, std::uint16_t port)
{
    if (!isValidHostName(host) || timeoutSeconds <= 0) return false;
    if (port == 0) return false;
    QTcpSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    socket.connectToHost(toPlatformString(host), port);
    timer.start(timeoutSeconds * 1000);
    // A quit sent before the loop runs is lost, so an attempt already settled must not enter it:
    // it would wait out the whole time-out.
    if (socket.state() != QAbstractSocket::ConnectedState && socket.state() != QAbstractSocket::UnconnectedState) {
        NestedLoop nested;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    return connected;
}

} // namespace platform
