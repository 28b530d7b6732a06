#include "support/foreign_dlls.h"

#include <cstdint>
#include <stdexcept>

#include "support/tovelka_dll.h"

std::string DoublePath(const std::string& file) { return ProgramDirectory() + "\\doubles\\" + file; }

DoubleModule::DoubleModule(const std::string& file) : module_(LoadLibraryA(DoublePath(file).c_str())) {
    if (!module_) throw std::runtime_error("cannot load the double " + file);
}

DoubleModule::~DoubleModule() { FreeLibrary(module_); }

namespace {

void Put16(std::string& image, size_t at, uint16_t v) {
    image[at] = static_cast<char>(v);
    image[at + 1] = static_cast<char>(v >> 8);
}

void Put32(std::string& image, size_t at, uint32_t v) {
    Put16(image, at, static_cast<uint16_t>(v));
    Put16(image, at + 2, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::string Pe32DllImage() {
    std::string image(0x400, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    Put32(image, 0x3C, 0x40);  // e_lfanew
    image.replace(0x40, 4, std::string("PE\0\0", 4));
    size_t coff = 0x44;
    Put16(image, coff + 0, 0x014C);   // i386
    Put16(image, coff + 2, 1);        // one section
    Put16(image, coff + 16, 0xE0);    // size of the optional header
    Put16(image, coff + 18, 0x2102);  // executable image, 32-bit, DLL
    size_t opt = coff + 20;
    Put16(image, opt + 0, 0x010B);       // PE32
    Put32(image, opt + 4, 0x200);        // size of code
    Put32(image, opt + 20, 0x1000);      // base of code
    Put32(image, opt + 24, 0x1000);      // base of data
    Put32(image, opt + 28, 0x10000000);  // image base
    Put32(image, opt + 32, 0x1000);      // section alignment
    Put32(image, opt + 36, 0x200);       // file alignment
    Put16(image, opt + 40, 4);           // OS version
    Put16(image, opt + 48, 4);           // subsystem version
    Put32(image, opt + 56, 0x2000);      // size of image
    Put32(image, opt + 60, 0x200);       // size of headers
    Put16(image, opt + 68, 2);           // GUI subsystem
    Put32(image, opt + 72, 0x100000);    // stack reserve
    Put32(image, opt + 76, 0x1000);      // stack commit
    Put32(image, opt + 80, 0x100000);    // heap reserve
    Put32(image, opt + 84, 0x1000);      // heap commit
    Put32(image, opt + 92, 16);          // data directories
    size_t section = opt + 0xE0;
    image.replace(section, 5, ".text");
    Put32(image, section + 8, 0x200);        // virtual size
    Put32(image, section + 12, 0x1000);      // virtual address
    Put32(image, section + 16, 0x200);       // raw size
    Put32(image, section + 20, 0x200);       // raw offset
    Put32(image, section + 36, 0x60000020);  // code, execute, read
    image[0x200] = static_cast<char>(0xC3);  // ret
    return image;
}
