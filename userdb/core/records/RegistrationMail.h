#pragma once

#include "records/RegistrationSources.h"

#include <QFile>

namespace userdb {

// The messages of a mail file (one message, or a mailbox when `mailbox`), each a source named
// after `fileName` (and its number in the mailbox) and its subject. Read with GMime where the
// build has it (RegistrationMailGMime.cpp); a build without it takes the file as one text.
std::vector<RegistrationSource> readMailMessages(QByteArrayView bytes, const QString& fileName, bool mailbox,
                                                 const ReadingProgress& progress);

// The same for the mail file at `path` (opened already as `file`), read from the disk as the
// parser goes: a mail program's whole inbox of gigabytes, where the registrations are a few
// small mails among large attachments, takes no more memory than its largest mail. `progress`
// counts the file's bytes. A build without GMime reads the file whole, as one text.
std::vector<RegistrationSource> readMailFile(QFile& file, const QString& fileName, bool mailbox,
                                             const ReadingProgress& progress);

} // namespace userdb
