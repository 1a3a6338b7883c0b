#pragma once

#include "platform/sys/Errors.h"

namespace vesko::report {

// A failure of the report engine: a layout that names something missing, a file that cannot be
// written, a device that is not there. The message is what the user sees.
class ReportError : public Error {
public:
    using Error::Error;
};

} // namespace vesko::report
