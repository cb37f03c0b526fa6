#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace userdb {

// One place a registration may come from: a text file, the clipboard, or one mail message.
struct RegistrationSource {
    QString name; // "登録.txt", "受信箱.mbox 3 通目「ユーザー登録」", as the review lists it
    QStringList texts;   // the texts that may hold the form: the message's body, its attachments, its HTML
    QString fromAddress; // the message's From address, empty for a text
    QString failure;     // why the file could not be read, in the user's words; empty when it was
    // By the texts' index, the From address of a message forwarded inside this one (as an
    // attachment, message/rfc822) that the text belongs to; empty for the message's own texts.
    QStringList senders;
    QString subject; // the message's subject, which says whether it forwards another
};

// A text the user pasted or dropped, under the name the review lists it by.
inline RegistrationSource sourceOfText(const QString& name, const QString& text) {
    return RegistrationSource{name, {text}, QString(), QString(), {}, QString()};
}

// Reports how far the reading has come, in bytes of `total`; false cancels the reading.
using ReadingProgress = std::function<bool(qint64 done, qint64 total)>;

// The sources in a file as the user chose or dropped it (`fileName` names them): a mailbox (mbox,
// "From " at its start) gives one source per message, a mail message (RFC 5322 headers at its
// start, .eml) one, anything else is one text in an encoding decodeJapaneseText() detects. In a
// message every text/plain part counts, and a text attachment (a .txt file) too, decoded from
// base64 or quoted-printable and read in its charset; the text of an HTML part is tried after
// them all, for the mailers that send HTML only. MIME is read with GMime. When `progress` cancels, the
// sources read so far are given.
std::vector<RegistrationSource> readRegistrationSources(QByteArrayView bytes, const QString& fileName,
                                                        const ReadingProgress& progress = {});

// The sources of files chosen or dropped, in their order; a file that cannot be read is one
// source with its failure. A mailbox or a message is read from the disk as it is parsed, so a
// mail program's inbox of gigabytes needs no more memory than its largest mail; a text file of
// more than 16 MB is no form and is listed as such without being read. `progress` counts the
// bytes of all the files together.
std::vector<RegistrationSource> readRegistrationFiles(const QStringList& paths,
                                                      const ReadingProgress& progress = {});

} // namespace userdb
