#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSerialPort;

namespace tavelorn {

/// A serial line that is only read, such as that of a bar-code reader: eight bits, no parity, one stop bit.
class SerialPort {
public:
    /// `received` runs from the event loop with the text that has come since the last time. It must not throw.
    explicit SerialPort(std::function<void(const QString&)> received);
    ~SerialPort();

    /// By the system's name for it: "ttyUSB0", "/dev/ttyS0". Throws Error.
    void open(const QString& device, int baudRate = 9600);
    void close();
    bool isOpen() const;

private:
    std::unique_ptr<QSerialPort> port_;
};

} // namespace tavelorn
