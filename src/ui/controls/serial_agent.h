#pragma once

#include "platform/files/serial_port.h"
#include "platform/forms/event_loop.h"

namespace tavelorn {

/// Hands the text that comes in on a serial port to its owner, who opens `commport`.
class commagent {
public:
    explicit commagent(std::function<void(const QString&)> akce)
        : commport([akce = std::move(akce)](const QString& text) { post([akce, text] { akce(text); }); }) {}

    SerialPort commport;
};

/// Opens the port of the user's bar-code reader as their settings say, and tells the reader to begin. A port
/// that is open already is opened anew. Throws Error.
void openReaderPort(SerialPort& port);

} // namespace tavelorn
