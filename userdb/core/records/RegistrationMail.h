#pragma once

#include "records/RegistrationSources.h"

namespace userdb {

// The messages of a mail file (one message, or a mailbox when `mailbox`), each a source named
// after `fileName` (and its number in the mailbox) and its subject. Read with GMime where the
// build has it (RegistrationMailGMime.cpp); a build without it takes the file as one text.
std::vector<RegistrationSource> readMailMessages(QByteArrayView bytes, const QString& fileName, bool mailbox,
                                                 const ReadingProgress& progress);

} // namespace userdb
