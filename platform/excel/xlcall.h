// Our declarations of Excel's C API: the records, the numbers that we use, and the entries.
#pragma once

#include <windows.h>

#include <compare>
#include <cstddef>
#include <cstdint>

/// An area of a sheet. Bounds count from 0 and are inclusive.
struct XLREF {
    std::uint16_t rwFirst, rwLast;
    std::uint8_t colFirst, colLast;

    friend auto operator<=>(const XLREF&, const XLREF&) = default;
};

struct XLREF12 {
    std::int32_t rwFirst, rwLast;
    std::int32_t colFirst, colLast;

    friend auto operator<=>(const XLREF12&, const XLREF12&) = default;
};

/// A list of `count` areas; the record is allocated as long as it needs to be.
struct XLMREF {
    std::uint16_t count;
    XLREF reftbl[1];
};

struct XLMREF12 {
    std::uint16_t count;
    XLREF12 reftbl[1];
};

/// `cbData` bytes at `h.lpbData`, or an opaque handle when `cbData` is 0.
struct XLBIGDATA {
    union {
        std::uint8_t* lpbData;
        void* hdata;
    } h;
    std::int32_t cbData;
};

/// A value with 8-bit texts, on a sheet of 65536 x 256 cells.
struct xloper {
    union {
        double num;
        char* str;  ///< A count, then the characters, with no terminator.
        std::uint16_t xbool;
        std::uint16_t err;
        std::int16_t w;
        struct {
            std::uint16_t count;
            XLREF ref;
        } sref;
        struct {
            XLMREF* lpmref;
            std::uintptr_t idSheet;
        } mref;
        struct {
            xloper* lparray;
            std::uint16_t rows, columns;
        } array;
        struct {
            std::uintptr_t valflow;
            std::uint16_t rw;
            std::uint8_t col, xlflow;
        } flow;
        XLBIGDATA bigdata;
    } val;
    std::uint16_t xltype;
};
using XLOPER = xloper;

/// A value with UTF-16 texts, on the large sheet of Excel 2007 and later.
struct xloper12 {
    union {
        double num;
        char16_t* str;  ///< A count, then the characters, with no terminator.
        std::int32_t xbool;
        std::int32_t err;
        std::int32_t w;
        struct {
            std::uint16_t count;
            XLREF12 ref;
        } sref;
        struct {
            XLMREF12* lpmref;
            std::uintptr_t idSheet;
        } mref;
        struct {
            xloper12* lparray;
            std::int32_t rows, columns;
        } array;
        struct {
            std::uintptr_t valflow;
            std::int32_t rw, col;
            std::uint8_t xlflow;
        } flow;
        XLBIGDATA bigdata;
    } val;
    std::uint32_t xltype;
};
using XLOPER12 = xloper12;

/// An array of doubles, row after row; the record is allocated as long as it needs to be.
struct _FP {
    std::uint16_t rows, columns;
    double array[1];
};

// The stand-in Excel shares these declarations and so cannot catch a mistake in them.
static_assert(offsetof(_FP, array) == 8, "Excel reads the elements at byte 8");
static_assert(sizeof(XLREF) == 6 && offsetof(XLMREF, reftbl) == 2 && offsetof(XLOPER, val.sref.ref) == 2);
static_assert(sizeof(XLREF12) == 16 && offsetof(XLMREF12, reftbl) == 4);
static_assert(offsetof(XLOPER12, val.sref.ref) == 4);
#ifdef _WIN32
static_assert(sizeof(void*) == 4, "only 32-bit Excel is supported");
static_assert(sizeof(XLOPER) == 16 && offsetof(XLOPER, xltype) == 8);
static_assert(offsetof(XLOPER, val.array.rows) == 4 && offsetof(XLOPER, val.array.columns) == 6);
static_assert(offsetof(XLOPER, val.mref.idSheet) == 4 && offsetof(XLOPER, val.bigdata.cbData) == 4);
static_assert(sizeof(XLOPER12) == 32 && offsetof(XLOPER12, xltype) == 24);
static_assert(offsetof(XLOPER12, val.array.rows) == 4 && offsetof(XLOPER12, val.array.columns) == 8);
static_assert(offsetof(XLOPER12, val.mref.idSheet) == 4 && offsetof(XLOPER12, val.bigdata.cbData) == 4);
#endif

// Type words.
inline constexpr std::uint16_t xltypeNum = 0x0001;
inline constexpr std::uint16_t xltypeStr = 0x0002;
inline constexpr std::uint16_t xltypeBool = 0x0004;
inline constexpr std::uint16_t xltypeRef = 0x0008;
inline constexpr std::uint16_t xltypeErr = 0x0010;
inline constexpr std::uint16_t xltypeFlow = 0x0020;
inline constexpr std::uint16_t xltypeMulti = 0x0040;
inline constexpr std::uint16_t xltypeMissing = 0x0080;
inline constexpr std::uint16_t xltypeNil = 0x0100;
inline constexpr std::uint16_t xltypeSRef = 0x0400;
inline constexpr std::uint16_t xltypeInt = 0x0800;
inline constexpr std::uint16_t xltypeBigData = xltypeStr | xltypeInt;

// Set in the type word of a function's result, these say who frees it once Excel has copied it.
inline constexpr std::uint16_t xlbitXLFree = 0x1000;
inline constexpr std::uint16_t xlbitDLLFree = 0x4000;

enum XlError : std::uint16_t {
    xlerrNull = 0,
    xlerrDiv0 = 7,
    xlerrValue = 15,
    xlerrRef = 23,
    xlerrName = 29,
    xlerrNum = 36,
    xlerrNA = 42,
};

// Return codes.
inline constexpr int xlretSuccess = 0;
inline constexpr int xlretAbort = 1;
inline constexpr int xlretInvXlfn = 2;
inline constexpr int xlretInvCount = 4;
inline constexpr int xlretInvXloper = 8;
inline constexpr int xlretStackOvfl = 16;
inline constexpr int xlretFailed = 32;
inline constexpr int xlretUncalced = 64;
inline constexpr int xlretNotThreadSafe = 128;
inline constexpr int xlretInvAsynchronousContext = 256;
inline constexpr int xlretNotClusterSafe = 512;

// Calls that exist for add-ins only.
inline constexpr int xlFree = 0x4000;
inline constexpr int xlCoerce = 0x4002;
inline constexpr int xlSet = 0x4003;
inline constexpr int xlGetName = 0x4009;

// Worksheet and macro functions.
inline constexpr int xlfPi = 19;
inline constexpr int xlfTrue = 34;
inline constexpr int xlfText = 48;
inline constexpr int xlfOffset = 78;
inline constexpr int xlfRelref = 80;
inline constexpr int xlfSearch = 82;
inline constexpr int xlfEcho = 87;
inline constexpr int xlfCaller = 89;
inline constexpr int xlfActiveCell = 94;
inline constexpr int xlfLeft = 115;
inline constexpr int xlfFind = 124;
inline constexpr int xlfReftext = 146;
inline constexpr int xlfRegister = 149;
inline constexpr int xlfDialogBox = 161;
inline constexpr int xlfGetCell = 185;
inline constexpr int xlfUnregister = 201;
inline constexpr int xlfEvaluate = 257;
inline constexpr int xlfRegisterId = 267;
inline constexpr int xlfConcatenate = 336;

// Commands.
inline constexpr int xlcAlignment = 0x802B;
inline constexpr int xlcDefineName = 0x803D;
inline constexpr int xlcFormula = 0x8060;
inline constexpr int xlcSelect = 0x806D;
inline constexpr int xlcAlert = 0x8076;
inline constexpr int xlcOnKey = 0x80A8;
inline constexpr int xlcApplyStyle = 0x80D4;
inline constexpr int xlcDefineStyle = 0x80E5;

/// The host's `XLOPER12` callback. Unlike every other entry, it takes the result last.
using Excel12Callback = int(WINAPI*)(int xlfn, int count, XLOPER12* arguments[], XLOPER12* result);

extern "C" {

// Excel's call library, XLCALL32.DLL, imported by ordinal.
int WINAPI XLCallVer();
int Excel4(int xlfn, XLOPER* result, int count, ...);
int WINAPI Excel4v(int xlfn, XLOPER* result, int count, XLOPER* arguments[]);

// The call library has no `XLOPER12` entries; excel12.cpp supplies these.
int Excel12(int xlfn, XLOPER12* result, int count, ...);
int WINAPI Excel12v(int xlfn, XLOPER12* result, int count, XLOPER12* arguments[]);

/// Lets a host that does not export "MdCallBack12" hand its callback over.
void WINAPI SetExcel12EntryPt(Excel12Callback callback);
}
