// Signed integers of any size for the tests' exact geometry, kept apart from
// the library's expansion arithmetic: doubles scaled by a power of two to
// integers, then added, subtracted and multiplied without rounding.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace bsttest {

// Holds an integer as a sign and a vector of 32-bit limbs, so sums, differences and products grow
// instead of rounding. Values enter through scaled(), which splits a double into a 53-bit mantissa
// and a binary exponent and moves the mantissa into place; the operators then work on magnitudes
// and settle the sign separately. Steps that can leave high zero limbs end in trim(), which keeps
// one form per value, with zero as an empty, non-negative vector. sign() and compareMagnitudes()
// depend on that form.
class ExactInteger {
  public:
    ExactInteger() = default;

    // value * 2^shift, which must be an integer.
    static ExactInteger scaled(double value, int shift) {
        ExactInteger result;
        if (value == 0.0)
            return result;
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(value), &exponent);
        // frexp gives a fraction in [0.5, 1), so 53 more bits make it whole and the cast drops
        // nothing. For 0.75 with shift 2 the mantissa is 3 * 2^51 and bits is -51, which brings it
        // back down to 3.
        const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
        const int bits = exponent - 53 + shift;
        if (bits < 0 && (mantissa & ((uint64_t(1) << -bits) - 1)) != 0)
            throw std::invalid_argument("not an integer after scaling");
        result.limbs_ = {static_cast<uint32_t>(mantissa), static_cast<uint32_t>(mantissa >> 32)};
        result.negative_ = value < 0.0;
        result.shift(bits);
        return result;
    }

    int sign() const { return limbs_.empty() ? 0 : (negative_ ? -1 : 1); }

    friend ExactInteger operator-(ExactInteger a) {
        a.negative_ = !a.negative_ && !a.limbs_.empty();
        return a;
    }
    friend ExactInteger operator+(const ExactInteger& a, const ExactInteger& b) {
        ExactInteger result;
        if (a.negative_ == b.negative_) {
            result.limbs_ = addMagnitudes(a.limbs_, b.limbs_);
            result.negative_ = a.negative_;
        } else if (compareMagnitudes(a.limbs_, b.limbs_) >= 0) {
            // With unlike signs the smaller magnitude is taken from the larger, whose sign wins. 5
            // + (-5) also lands here and leaves a zero limb, which trim() removes.
            result.limbs_ = subtractMagnitudes(a.limbs_, b.limbs_);
            result.negative_ = a.negative_;
        } else {
            result.limbs_ = subtractMagnitudes(b.limbs_, a.limbs_);
            result.negative_ = b.negative_;
        }
        result.trim();
        return result;
    }
    friend ExactInteger operator-(const ExactInteger& a, const ExactInteger& b) { return a + (-b); }
    friend ExactInteger operator*(const ExactInteger& a, const ExactInteger& b) {
        ExactInteger result;
        result.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
        for (size_t i = 0; i < a.limbs_.size(); ++i) {
            uint64_t carry = 0;
            for (size_t j = 0; j < b.limbs_.size(); ++j) {
                // At most (2^32 - 1)^2 + 2 * (2^32 - 1) = 2^64 - 1, so the sum cannot overflow.
                const uint64_t t =
                    uint64_t(a.limbs_[i]) * b.limbs_[j] + result.limbs_[i + j] + carry;
                result.limbs_[i + j] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
            result.limbs_[i + b.limbs_.size()] = static_cast<uint32_t>(carry);
        }
        result.negative_ = a.negative_ != b.negative_;
        result.trim();
        return result;
    }

  private:
    using Limbs = std::vector<uint32_t>;  // magnitude, least significant first

    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
        if (limbs_.empty())
            negative_ = false;
    }
    // Multiplies by 2^bits, or divides exactly for negative bits.
    void shift(int bits) {
        if (bits < 0) {
            // Needs exactly the two limbs that scaled() has just stored.
            const uint64_t value = (uint64_t(limbs_[1]) << 32 | limbs_[0]) >> -bits;
            limbs_ = {static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)};
        } else {
            // Whole limbs go in first, then the remaining bits: 33 adds one zero limb and moves
            // the rest by 1. A remainder of 0 has its own path because shifting a 32-bit limb by
            // 32 is undefined.
            Limbs shifted(static_cast<size_t>(bits / 32), 0);
            uint32_t carry = 0;
            for (uint32_t limb : limbs_) {
                shifted.push_back(bits % 32 ? (limb << (bits % 32)) | carry : limb);
                carry = bits % 32 ? limb >> (32 - bits % 32) : 0;
            }
            shifted.push_back(carry);
            limbs_ = shifted;
        }
        trim();
    }
    static int compareMagnitudes(const Limbs& a, const Limbs& b) {
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        for (size_t i = a.size(); i-- > 0;) {
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
        }
        return 0;
    }
    static Limbs addMagnitudes(const Limbs& a, const Limbs& b) {
        Limbs sum(std::max(a.size(), b.size()) + 1, 0);
        uint64_t carry = 0;
        for (size_t i = 0; i + 1 < sum.size(); ++i) {
            const uint64_t t = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
            sum[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        sum.back() = static_cast<uint32_t>(carry);
        return sum;
    }
    // a - b for |a| >= |b|.
    static Limbs subtractMagnitudes(const Limbs& a, const Limbs& b) {
        Limbs difference(a.size(), 0);
        int64_t borrow = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            // A negative t borrows 2^32 from the next limb: {0, 1} - {1} gives 2^32 - 1, then 1 -
            // 0 - 1 = 0.
            int64_t t = int64_t(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
            borrow = t < 0 ? 1 : 0;
            difference[i] = static_cast<uint32_t>(t + (borrow << 32));
        }
        return difference;
    }

    Limbs limbs_;
    bool negative_ = false;
};

}  // namespace bsttest
