// Tests come with the class they test.
