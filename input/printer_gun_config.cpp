#include "input/printer_gun_config.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "input/printer_gun.h"
#include "input/printer_gun_calibration.h"
#include "machine/libc/stdio.h"

namespace {

// GUN.CFG is a few short lines; anything past this is not ours.
constexpr size_t kLongestFile = 4096;

// Reads the file as a stream of fields, as a formatted scan does: each read takes a literal
// key and a value and then skips white space; a read that does not match takes nothing.
class FieldReader {
public:
    explicit FieldReader(machine::DosFile* file) {
        char line[256];
        while (text_.size() < kLongestFile && machine::Fgets(line, sizeof line, file))
            text_ += line;
        SkipSpace();
    }
    // "%i" after the key: decimal, 0x hexadecimal or 0 octal.
    bool Int(const char* key, int* value) {
        long v = 0;
        if (!Scan(key, [&](const char* at, char** end) { v = std::strtol(at, end, 0); }))
            return false;
        *value = int(v);
        return true;
    }
    bool Double(const char* key, double* value) {
        double v = 0;
        if (!Scan(key, [&](const char* at, char** end) { v = std::strtod(at, end); })) return false;
        *value = v;
        return true;
    }
    // "%s": one token, skipped.
    void SkipToken() {
        while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
        SkipSpace();
    }

private:
    template <typename Convert>
    bool Scan(const char* key, Convert convert) {
        std::string_view rest(text_.c_str() + at_);
        std::string_view k(key);
        if (rest.substr(0, k.size()) != k) return false;
        const char* start = text_.c_str() + at_ + k.size();
        char* end = nullptr;
        convert(start, &end);
        if (end == start) return false;
        at_ = size_t(end - text_.c_str());
        SkipSpace();
        return true;
    }
    void SkipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }

    std::string text_;
    size_t at_ = 0;
};

struct GunKeys {
    const char* delay;
    const char* scanWidth;
    const char* wrap;
};
const GunKeys kGunKeys[2] = {
    {"delay_for_first1=", "scan_width1=", "wrap_val1="},
    {"delay_for_first2=", "scan_width2=", "wrap_val2="},
};

}  // namespace

int16_t GunConfigRead(const char* name) {
    machine::DosFile* file = machine::Fopen(name, "r");
    if (!file) return -1;
    FieldReader fields(file);
    machine::Fclose(file);

    int mask = 0;
    fields.Int("TotalGuns=", &mask);
    fields.SkipToken();  // the Port line: the detected port is the one used
    if ((mask & gunsPresent) != gunsPresent) return -2;
    for (int g = 0; g < 2; ++g) {
        if (!(mask & (1 << g))) continue;
        GunConstants& k = gunConstants[g];
        fields.Double(kGunKeys[g].delay, &k.delay_for_first);
        fields.Double(kGunKeys[g].scanWidth, &k.scan_width);
        fields.Double(kGunKeys[g].wrap, &k.wrap_val);
        if (k.scan_width != 0) k.x_scale = 400.0 / k.scan_width;
    }
    // A gun present whose constants no calibration gives (a scan width left at 0, a gun
    // never calibrated, a damaged file) would aim anywhere, or divide by zero.
    for (int g = 0; g < 2; ++g)
        if ((gunsPresent & (1 << g)) && !GunConstantsCalibrated(gunConstants[g])) return -2;
    return int16_t(gunsPresent);
}

int16_t GunConfigWrite(const char* name) {
    machine::DosFile* file = machine::Fopen(name, "w");
    if (!file) return -1;
    machine::Fprintf(file, "TotalGuns=%i\n", gunsPresent);
    machine::Fprintf(file, "Port=0x%x\n", gunPort);
    for (int g = 0; g < 2; ++g) {
        if (!(gunsPresent & (1 << g))) continue;
        const GunConstants& k = gunConstants[g];
        machine::Fprintf(file, "%s%lf\n", kGunKeys[g].delay, k.delay_for_first);
        machine::Fprintf(file, "%s%lf\n", kGunKeys[g].scanWidth, k.scan_width);
        machine::Fprintf(file, "%s%lf\n", kGunKeys[g].wrap, k.wrap_val);
    }
    machine::Fclose(file);
    return 0;
}
