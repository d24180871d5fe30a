#include "platform/ReadPlanner.h"

#include "platform/CopySource.h"

namespace tessaro {

ClipboardReadScope ReadPlanner::ScopeFor(const ClipboardReadPermissions& permissions,
                                         WindowId owner) {
    if (!permissions.collecting) return ClipboardReadScope::Nothing;
    if (!permissions.excludedProgram.empty()) {
        WindowId source = windows_.ForegroundWindow();
        if (source == 0) source = owner;
        if (IsCopyOfExcludedProgram(windows_, SourceTitleOf(windows_, source),
                                    permissions.excludedProgram, seenWindows_))
            return ClipboardReadScope::Nothing;
    }
    return permissions.richText ? ClipboardReadScope::ContentWithRichText
                                : ClipboardReadScope::Content;
}

}  // namespace tessaro
