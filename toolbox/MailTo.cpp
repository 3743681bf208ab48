/*
 * Builds a mailto URL with a percent-encoded subject and body and hands it to the given opener, or
 * to the desktop when none is given.
 */
#include "toolbox/MailTo.h"

#include <QDesktopServices>

QUrl MailToUrl(const QString& address, const QString& subject, const QString& body) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // In decoded mode a '%' in the address is taken as a character and encoded by QUrl.
    url.setPath(address, QUrl::DecodedMode);
    const QString query =
        QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)) +
        QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

void SendMailTo(const QString& address, const QString& subject, const QString& body,
                const UrlOpener& opener) {
    const QUrl url = MailToUrl(address, subject, body);
    if (opener)
        opener(url);
    else
        QDesktopServices::openUrl(url);
}
