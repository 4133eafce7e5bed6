"""Chapter 3: TNT, black holes with their exits, throwing windows, man and dog windows."""
