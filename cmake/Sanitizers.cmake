if(KV_SANITIZE OR KV_FUZZ)
  # Applies to everything built here, so that the engine, tests and fuzzers agree on the runtime.
  # GCC's "undefined" leaves out float-to-integer conversions that overflow; clang's takes them
  # in, and naming them keeps the two alike.
  set(KV_UB_CHECKS undefined,float-cast-overflow)
  add_compile_options(-fsanitize=address,${KV_UB_CHECKS} -fno-omit-frame-pointer
                      -fno-sanitize-recover=${KV_UB_CHECKS})
  add_link_options(-fsanitize=address,${KV_UB_CHECKS})
endif()
if(KV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
