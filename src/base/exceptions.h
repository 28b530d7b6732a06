#pragma once
// The library's own exception types.  They carry no data: the type is the
// information, and each is caught by the operation that can recover.

struct DllLoadError {};
struct DllNotFoundError : DllLoadError {};
struct DllProcAddressNotFoundError : DllLoadError {};
struct InvalidArgumentException {};
struct InvalidObjectNameException {};
struct NoMemoryError {};
struct SPINotFoundException {};
struct ThemeNotSupportedError {};
