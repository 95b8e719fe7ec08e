// libimagequant's three objects of one colour reduction, given back together however the
// reduction ends.
#pragma once
#include <libimagequant.h>

struct ColourQuantizer {
    liq_attr* attr = liq_attr_create();
    liq_histogram* histogram = nullptr;
    liq_result* result = nullptr;

    ColourQuantizer() = default;
    ColourQuantizer(const ColourQuantizer&) = delete;
    ColourQuantizer& operator=(const ColourQuantizer&) = delete;
    ~ColourQuantizer() {
        if (result) liq_result_destroy(result);
        if (histogram) liq_histogram_destroy(histogram);
        if (attr) liq_attr_destroy(attr);
    }
};
