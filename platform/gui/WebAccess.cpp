#include "platform/gui/WebAccess.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "platform/core/PrivateEvents.h"
#include "platform/gui/FilePanels.h"

namespace platform {

namespace {

std::function<bool(const std::string&)> gBrowserOpener;

QUrl webUrl(std::string_view address)
{
    QUrl url(QString::fromUtf8(address.data(), qsizetype(address.size())), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    QString scheme = url.scheme().toLower();
    if (scheme != "http" && scheme != "https") return {};
    return url;
}

} // namespace

bool isWebAddress(std::string_view address)
{
    return webUrl(address).isValid();
}

std::uint16_t webAddressPort(std::string_view address)
{
    QUrl url = webUrl(address);
    if (!url.isValid()) return 0;
    return static_cast<std::uint16_t>(url.port(url.scheme().toLower() == "https" ? 443 : 80));
}

bool openInBrowser(std::string_view address)
{
    QUrl url = webUrl(address);
    if (!url.isValid()) return false;
    if (gBrowserOpener) return gBrowserOpener(url.toString().toStdString());
    if (isHeadless()) return false;
    return QDesktopServices::openUrl(url);
}

void setBrowserOpener(std::function<bool(const std::string& address)> opener)
{
    gBrowserOpener = std::move(opener);
}

std::optional<FetchResult> fetchWebText(std::string_view address, std::size_t maxBytes, int timeoutMs)
{
    QUrl url = webUrl(address);
    if (!url.isValid()) return std::nullopt;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    QNetworkReply* reply = manager.get(request);
    FetchResult result;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // Stop reading once the limit is passed: a huge answer is refused, not kept.
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        QByteArray chunk = reply->read(qint64(maxBytes + 1 - result.body.size()));
        result.body.append(chunk.constData(), std::size_t(chunk.size()));
        if (result.body.size() > maxBytes) {
            result.body.resize(maxBytes);
            result.truncated = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished()) {
        // The program's own events wait for the outermost loop, as in any pause.
        NestedLoop nested;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();
    if (!result.truncated && !timedOut) {
        QByteArray rest = reply->readAll();
        result.body.append(rest.constData(), std::size_t(rest.size()));
        if (result.body.size() > maxBytes) {
            result.body.resize(maxBytes);
            result.truncated = true;
        }
    }
    QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A connection lost after the status line leaves part of the body: that is no answer either. The
    // abort that refuses a huge answer is ours and keeps it marked as cut.
    const QNetworkReply::NetworkError error = reply->error();
    const bool brokenOff = !result.truncated && error != QNetworkReply::NoError &&
                           error < QNetworkReply::ProxyConnectionRefusedError;
    reply->deleteLater();
    // No status means no answer from a server at all (refused, unknown host, broken connection).
    if (timedOut || brokenOff || !code.isValid()) return std::nullopt;
    result.status = code.toInt();
    return result;
}

void resetWebAccessRecords()
{
    gBrowserOpener = nullptr;
}

} // namespace platform
