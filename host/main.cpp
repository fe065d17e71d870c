// stand-in-excel ADD-IN SHEET: opens the add-in, runs the sheet (see script.h), prints it, and removes the
// add-in.
#include <fstream>
#include <iostream>

#include "host/script.h"

namespace {

int print_alert(const host::Alert& alert) {
    std::cout << '[' << alert.caption << "] ";
    for (const char c : alert.text) std::cout << c << (c == '\n' ? "    " : "");
    std::cout << '\n' << std::endl;
    return IDOK;
}

void run(const std::string& add_in, const std::string& file) {
    std::ifstream sheet(file, std::ios::binary);
    if (!sheet) throw std::runtime_error(file + ": cannot be read");

    host::loader::use_empty_registry();
    host::Excel excel;
    excel.on_alert = print_alert;
    const auto call = [&](const std::string& entry) {
        if (excel.call_entry(entry) != 1) throw std::runtime_error(add_in + ": " + entry + " failed");
    };

    if (!excel.load(add_in)) throw std::runtime_error(add_in + ": does not load");
    call("xlAutoOpen");
    host::run_script(excel, sheet, file);
    excel.sheet.print(std::cout);
    call("xlAutoRemove");
    call("xlAutoClose");
    excel.unload();

    if (const auto faults = excel.faults(); !faults.empty())
        throw std::runtime_error(add_in + ": " + faults[0]);
}

}  // namespace

int main(int argc, char* argv[]) {
    host::loader::use_plain_newlines();
    if (argc != 3) {
        std::cerr << "usage: stand-in-excel ADD-IN SHEET\n";
        return 2;
    }
    try {
        run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
