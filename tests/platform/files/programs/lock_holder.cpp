// Takes a life sign and lock 7, says so, and holds both until its input ends.

#include "platform/files/life_sign.h"

#include <iostream>

int main() {
    const tavelorn::LifeSign sign("_OTHER.UID");
    tavelorn::FileLocks locks("LOCKS");
    std::cout << (locks.tryLock(7) ? "held" : "refused") << std::endl;
    std::cin.get();
}
