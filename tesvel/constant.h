// MKL's constants as worksheet functions without arguments.
#pragma once

#include "platform/mkl/vsl.h"
#include "tesvel/tesvel.h"

/// Keeps the 89 initialisers down to a call each.
struct ConstantRecord : zam::AddIn {
    [[gnu::noinline]] ConstantRecord(const char* procedure, const char* name, const char* help)
        : zam::AddIn(
              zam::Args("P", procedure, name).Category(mkl_category).FunctionHelp(help).Documentation()) {}
};

/// The function that bears the constant's name and returns its value, with its record and its export.
#define TESVEL_CONSTANT(name, help)                                             \
    static const ConstantRecord name##_record("_zam_" #name "@0", #name, help); \
    extern "C" XLOPER* WINAPI zam_##name() {                                    \
        static constinit XLOPER value{{.num = +name}, xltypeNum};               \
        return &value;                                                          \
    }                                                                           \
    ZAMEXPORT("_zam_" #name "@0", zam_##name, 0)
