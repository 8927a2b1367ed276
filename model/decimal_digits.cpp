#include "model/decimal_digits.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace model {

namespace {

constexpr std::uint32_t LimbBase = 1000000000; // 10^9
constexpr int LimbDigits = 9;
// The largest expansion is that of 2^53 x 2^-1074, i.e. 2^53 x 5^1074 / 10^1074: 767 digits.
constexpr std::size_t MaxLimbs = 86;
// Multiplying steps whose factors fit 32 bits, so a limb times a factor plus the carry stays
// within 64 bits.
constexpr std::uint32_t PowerOfTwoStep = 1U << 31U;
constexpr int PowerOfTwoStepExponent = 31;
constexpr std::uint32_t PowerOfFiveStep = 1220703125; // 5^13
constexpr int PowerOfFiveStepExponent = 13;

constexpr int SignificandBits = 52;
constexpr int ExponentMask = 0x7ff;
constexpr int ExponentBias = 1075; // 1023 plus the 52 fraction bits
constexpr std::uint64_t FractionMask = (std::uint64_t{1} << SignificandBits) - 1;

// A non-negative integer in base 10^9, least significant limb first. Fixed capacity, so the
// conversion allocates nothing.
class DecimalInteger {
public:
    explicit DecimalInteger(std::uint64_t value) {
        while (value != 0) {
            Push(value);
            value /= LimbBase;
        }
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product % LimbBase);
            carry = product / LimbBase;
        }
        while (carry != 0) {
            Push(carry);
            carry /= LimbBase;
        }
    }

    void MultiplyByPowerOfTwo(int exponent) {
        for (; exponent >= PowerOfTwoStepExponent; exponent -= PowerOfTwoStepExponent) {
            MultiplyBy(PowerOfTwoStep);
        }
        MultiplyBy(1U << static_cast<unsigned>(exponent));
    }

    void MultiplyByPowerOfFive(int exponent) {
        for (; exponent >= PowerOfFiveStepExponent; exponent -= PowerOfFiveStepExponent) {
            MultiplyBy(PowerOfFiveStep);
        }
        std::uint32_t factor = 1;
        for (; exponent > 0; --exponent) {
            factor *= 5;
        }
        MultiplyBy(factor);
    }

    [[nodiscard]] std::size_t LimbCount() const { return size_; }
    // Limbs counted from the most significant one.
    [[nodiscard]] std::uint32_t LimbFromTop(std::size_t i) const { return limbs_[size_ - 1 - i]; }

private:
    void Push(std::uint64_t value) {
        assert(size_ < MaxLimbs);
        limbs_[size_++] = static_cast<std::uint32_t>(value % LimbBase);
    }

    std::array<std::uint32_t, MaxLimbs> limbs_{};
    std::size_t size_ = 0;
};

int DigitCount(std::uint32_t limb) {
    int count = 1;
    for (; limb >= 10; limb /= 10) {
        ++count;
    }
    return count;
}

// One digit more than kept, to decide the rounding, and whether anything non-zero follows it.
struct LeadingDigits {
    std::array<char, SignificantDigitCount + 1> digits{};
    int total = 0; // digits of the whole integer
    bool nonZeroBeyond = false;
};

LeadingDigits Leading(const DecimalInteger& number) {
    LeadingDigits out;
    int taken = 0;
    for (std::size_t i = 0; i < number.LimbCount(); ++i) {
        std::uint32_t limb = number.LimbFromTop(i);
        const int width = i == 0 ? DigitCount(limb) : LimbDigits;
        out.total += width;
        std::array<char, LimbDigits> text{};
        for (int j = width - 1; j >= 0; --j) {
            text[static_cast<std::size_t>(j)] = static_cast<char>('0' + limb % 10);
            limb /= 10;
        }
        for (int j = 0; j < width; ++j) {
            const char digit = text[static_cast<std::size_t>(j)];
            if (taken < static_cast<int>(out.digits.size())) {
                out.digits[static_cast<std::size_t>(taken++)] = digit;
            } else if (digit != '0') {
                out.nonZeroBeyond = true;
            }
        }
    }
    for (; taken < static_cast<int>(out.digits.size()); ++taken) {
        out.digits[static_cast<std::size_t>(taken)] = '0';
    }
    return out;
}

SignificantDigits RoundToNearestEven(const LeadingDigits& leading, int exponent) {
    SignificantDigits out;
    std::copy_n(leading.digits.begin(), SignificantDigitCount, out.Digits.begin());
    out.Exponent = exponent;
    const char next = leading.digits[SignificantDigitCount];
    const bool lastOdd = (out.Digits[SignificantDigitCount - 1] - '0') % 2 != 0;
    const bool up = next > '5' || (next == '5' && (leading.nonZeroBeyond || lastOdd));
    if (!up) {
        return out;
    }
    for (int i = SignificantDigitCount - 1; i >= 0; --i) {
        char& digit = out.Digits[static_cast<std::size_t>(i)];
        if (digit != '9') {
            ++digit;
            return out;
        }
        digit = '0';
    }
    // All nines carried over: the value rounded to the next power of ten.
    out.Digits[0] = '1';
    ++out.Exponent;
    return out;
}

} // namespace

SignificantDigits ToSignificantDigits(double value) {
    SignificantDigits zero;
    zero.Digits.fill('0');

    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> SignificandBits) & ExponentMask);
    std::uint64_t significand = bits & FractionMask;
    if (biased == ExponentMask) {
        return zero; // infinity or NaN
    }
    // value = significand x 2^exponent; subnormals lack the hidden bit.
    int exponent = 1 - ExponentBias;
    if (biased != 0) {
        significand |= std::uint64_t{1} << SignificandBits;
        exponent = biased - ExponentBias;
    }
    if (significand == 0) {
        return zero;
    }
    // An odd significand keeps the integer as short as it can be.
    while ((significand & 1U) == 0) {
        significand >>= 1U;
        ++exponent;
    }

    DecimalInteger number(significand);
    int shift = 0; // value = number / 10^shift
    if (exponent >= 0) {
        number.MultiplyByPowerOfTwo(exponent);
    } else {
        // m x 2^-k = m x 5^k / 10^k
        number.MultiplyByPowerOfFive(-exponent);
        shift = -exponent;
    }
    const LeadingDigits leading = Leading(number);
    return RoundToNearestEven(leading, leading.total - shift);
}

} // namespace model
