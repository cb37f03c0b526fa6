#include "PrintingSystem.h"

#include <cups/cups.h>

namespace platform {

QString printingSystemError() {
    // Qt submits a print job to CUPS without looking at the answer; CUPS keeps the status of the
    // thread's last request, so the refusal of the job just ended can still be read here.
    if (cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE) {
        return {};
    }
    const char* text = cupsLastErrorString();
    return QString::fromLocal8Bit(text && *text ? text : ippErrorString(cupsLastError()));
}

} // namespace platform
