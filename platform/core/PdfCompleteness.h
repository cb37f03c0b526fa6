#pragma once

#include <QByteArrayView>

namespace platform {

// Whether `pdf` is a whole PDF file as a writer with a classic cross-reference table leaves it
// (Qt's does): it ends with "%%EOF", its "startxref" points at the table, and every object the
// table lists starts where the table says. A file cut short, or with a piece missing inside (a
// write that failed while later ones went through), fails one of these.
bool isCompletePdf(QByteArrayView pdf);

} // namespace platform
