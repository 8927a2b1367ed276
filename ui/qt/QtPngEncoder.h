// PNG files of drawings, through Qt's image writer.
#pragma once

#include "ui/form/exports/ExportServices.h"

class QtPngEncoder : public vcl::TPngEncoder {
public:
    [[nodiscard]] std::string EncodePng(const vcl::PixelImage& image, double dotsPerInch) override;
};
