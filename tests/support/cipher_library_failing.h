#pragma once

// Makes every digest, key derivation and cipher of libcrypto fail while it
// lives, as on a system whose OpenSSL is set to FIPS-approved algorithms
// without a FIPS module to provide them: nothing can be fetched.

#include <openssl/evp.h>

namespace briskal::testing {

class CipherLibraryFailing {
 public:
  CipherLibraryFailing() { EVP_set_default_properties(nullptr, "fips=yes"); }
  ~CipherLibraryFailing() { EVP_set_default_properties(nullptr, ""); }
  CipherLibraryFailing(const CipherLibraryFailing&) = delete;
  CipherLibraryFailing& operator=(const CipherLibraryFailing&) = delete;
};

}  // namespace briskal::testing
