#pragma once

namespace tavelorn::bench {

/// The year closing measures a firm of that part of the scale against one a tenth of it.
void closeAPartOfTheScale(int of);

/// Whether the program was started as the process that closes a firm on the tests' database server.
bool isClosingOnServer(int argc, char** argv);
/// Closes a firm whose stores are on the server that TAVELORN_TEST_SERVER names, and prints the round
/// trips of each step; what main() returns.
int closeHereOnServer();

} // namespace tavelorn::bench
