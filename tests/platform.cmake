# The JNI checks talk to the Java test host, which platform/CMakeLists.txt builds with javac.
# Without a JDK the JNI transport is not built and the check's source compiles to nothing.
if(TARGET test_platform_jni AND TARGET vmq_java_hosts)
  add_dependencies(test_platform_jni vmq_java_hosts)
  target_compile_definitions(test_platform_jni PRIVATE
    VMQ_JAVA_TEST_HOST_DIR="${VMQ_JAVA_TEST_HOST_DIR}")
endif()
