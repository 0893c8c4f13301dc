find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Network PrintSupport SerialPort Sql Widgets Test)
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(TIFF REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(tomlplusplus REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# "000": arguments by value, rounding mode and status flags passed with each call.
find_library(DECIMAL128_LIBRARY bidgcc000 REQUIRED)
find_library(SODIUM_LIBRARY sodium REQUIRED)
