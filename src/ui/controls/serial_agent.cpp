/*
 * Joins four settings with commas, in the order listed, opens the port with them and then sends
 * one byte.
 */
#include "ui/controls/serial_agent.h"

#include "core/access/rights.h"

namespace tavelorn {

void openReaderPort(SerialPort& port) {
    constexpr char acknowledge = 6;
    const RightPlace system{"SY"};
    const QStringList settings{IsprisText("SERBAUD", system), IsprisText("SERPAR", system),
                               IsprisText("SERBIT", system), IsprisText("SERSTOP", system)};
    const int number = Value(IsprisNumber("SERPORT", system)).as<int>();
    // A port number of 0 or less becomes 1.
    port.open(SerialPort::deviceOf(std::max(number, 1)), settings.join(u','));
    port.send(QByteArray(1, acknowledge));
}

} // namespace tavelorn
