// What a device took from the machine (a range of ports, its place among the devices driven
// by time), given back when the claim goes. Move-only: a moved claim is given back once, by
// its new holder.
#pragma once
#include <functional>
#include <utility>

namespace machine {

class [[nodiscard]] Claim {
public:
    Claim() = default;
    explicit Claim(std::function<void()> giveBack) : giveBack_(std::move(giveBack)) {}
    Claim(Claim&& other) noexcept : giveBack_(std::exchange(other.giveBack_, nullptr)) {}
    Claim& operator=(Claim&& other) noexcept {
        if (this != &other) {
            GiveBack();
            giveBack_ = std::exchange(other.giveBack_, nullptr);
        }
        return *this;
    }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    ~Claim() { GiveBack(); }

    void GiveBack() {
        if (auto giveBack = std::exchange(giveBack_, nullptr)) giveBack();
    }

private:
    std::function<void()> giveBack_;
};

}  // namespace machine
