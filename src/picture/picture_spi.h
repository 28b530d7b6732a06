#pragma once
#include "base/path_name.h"
#include "base/string_buffer.h"
#include "base/unique_handle.h"
#include "picture/spi_api.h"

// One loaded picture-format plug-in.
class PictureSpi {
public:
    // Loads the plug-in at an absolute path; throws SPINotFoundException when
    // it cannot be loaded or lacks one of its three functions.
    explicit PictureSpi(const StringBuffer& path);
    ~PictureSpi();
    PictureSpi(const PictureSpi&) = delete;
    PictureSpi& operator=(const PictureSpi&) = delete;

    StringBuffer PluginInfo(int n) const;
    // The plug-in's answer for an existing file; 0 when it cannot be read or is empty.
    int IsSupported(const PathName& file) const;
    // "left,top,width,height,xdensity,ydensity,depth[,text]", or "" on failure.
    StringBuffer PictureInfo(const PathName& file) const;

private:
    UniqueModule module_;
    SpiEntryPoints api_;
};
