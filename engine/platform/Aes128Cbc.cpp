/*
 * Sends both directions through run(), which hands OpenSSL the same key and IV and differs only in
 * the direction flag. Each call sets up a context of its own from the stored IV, so calls do not
 * chain and may come in any order.
 */
#include "engine/platform/Aes128Cbc.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace frost {

Aes128Cbc::~Aes128Cbc() {
    // A plain fill just before the object dies could be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(key_.data(), key_.size());
    OPENSSL_cleanse(iv_.data(), iv_.size());
}

std::optional<std::vector<uint8_t>> Aes128Cbc::encrypt(std::span<const uint8_t> plain) const {
    return run(plain, true);
}

std::optional<std::vector<uint8_t>> Aes128Cbc::decrypt(std::span<const uint8_t> cipher) const {
    return run(cipher, false);
}

std::optional<std::vector<uint8_t>> Aes128Cbc::run(std::span<const uint8_t> input,
                                                   bool encrypting) const {
    // EVP takes the length as an int, hence the upper limit before the cast below. 32 bytes pass,
    // 20 do not.
    if (input.size() % kBlockSize != 0 || input.size() > static_cast<size_t>(INT_MAX)) return {};
    std::vector<uint8_t> output(input.size());
    if (input.empty()) return output;

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx) return {};
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key_.data(), iv_.data(),
                          encrypting ? 1 : 0) != 1)
        return {};
    // Has to precede the update: with padding on, encrypting 16 bytes would yield 32, more than
    // `output` holds.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);

    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        return {};
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &tail) != 1) return {};
    if (static_cast<size_t>(written + tail) != input.size()) return {};
    return output;
}

}  // namespace frost
