# The JNI checks talk to the Java hosts, which platform/CMakeLists.txt builds with javac.
# Without a JDK the JNI transport is not built and these checks' sources compile to nothing.
if(TARGET vmq_java_hosts)
  if(TARGET test_platform_jni)
    add_dependencies(test_platform_jni vmq_java_hosts)
    target_compile_definitions(test_platform_jni PRIVATE
      VMQ_JAVA_TEST_HOST_DIR="${VMQ_JAVA_TEST_HOST_DIR}")
  endif()
  if(TARGET test_platform_jnidesktop)
    add_dependencies(test_platform_jnidesktop vmq_java_hosts)
    target_compile_definitions(test_platform_jnidesktop PRIVATE
      VMQ_JAVA_DESKTOP_HOST_DIR="${VMQ_JAVA_DESKTOP_HOST_DIR}")
  endif()
endif()
