#include "platform/files/serial_port.h"

#include "platform/values/code_page.h"
#include "platform/values/error.h"

#include <QSerialPort>

namespace tavelorn {

SerialPort::SerialPort(std::function<void(const QString&)> received) : port_(std::make_unique<QSerialPort>()) {
    QObject::connect(port_.get(), &QSerialPort::readyRead, [this, received = std::move(received)] {
        if (const QByteArray bytes = port_->readAll(); !bytes.isEmpty())
            received(decode(bytes, CodePage::Cp1250));
    });
}

SerialPort::~SerialPort() = default;

void SerialPort::open(const QString& device, int baudRate) {
    close();
    port_->setPortName(device);
    port_->setBaudRate(baudRate);
    if (!port_->open(QIODevice::ReadOnly))
        throw Error(QString("Sériový port %1 nelze otevřít: %2").arg(device, port_->errorString()));
}

void SerialPort::close() {
    if (isOpen())
        port_->close();
}

bool SerialPort::isOpen() const {
    return port_->isOpen();
}

} // namespace tavelorn
