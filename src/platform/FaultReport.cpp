/*
 * Builds the title and text of the fault report from a numeric code, looking its name up in a
 * fixed table.
 */
#include "platform/FaultReport.h"

namespace tessaro {

// The result points to a string literal, so it stays valid and is not freed.
const char* FaultName(unsigned int code) {
    struct Named {
        unsigned int code;
        const char* name;
    };
    static constexpr Named kNames[] = {
        {0xC000008E, "DIVISION BY ZERO"},       {0xC0000094, "DIVISION BY ZERO"},
        {kAccessViolation, "ACCESS VIOLATION"}, {0xC000008C, "ARRAY BOUNDS EXCEEDED"},
        {0x80000002, "DATATYPE MISALIGNMENT"},  {0xC000001D, "ILLEGAL INSTRUCTION"},
        {kStackOverflow, "STACK OVERFLOW"},
    };
    for (const Named& named : kNames)
        if (named.code == code) return named.name;
    // Never null, so FaultReportText can append it unchecked.
    return "UNKNOWN!";
}

std::string FaultReportTitle() {
    return "Tessaro UNEXPECTED ERROR";
}

std::string FaultReportText(unsigned int code, const std::string& supportAddress) {
    // The cast prints codes with the top bit set as negative decimals: 0xC0000005 gives
    // -1073741819.
    return "Sorry, but there was an unexpected error:\r\nCode: " +
           std::to_string(static_cast<int>(code)) + "\r\nError: " + FaultName(code) +
           "\r\n\r\nPlease report this error to " + supportAddress +
           "\r\nUnfortunately the program must end now.\r\n"
           "Please restart Tessaro and see if the error occurs again.\r\n";
}

}  // namespace tessaro
