# make run  : install what is missing, build, start the program on the bundled sample log
# make test : install what is missing, build, run every test
BUILD ?= build
JOBS ?= $(shell nproc)
SAMPLE = res/programdir/sample.log

PACKAGES = cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libicu-dev \
           libcli11-dev nlohmann-json3-dev qt6-base-dev ripgrep fonts-liberation

.PHONY: deps configure build test run clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	  else \
	    echo "Please install these Debian packages first (as root):"; \
	    echo "  apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

configure: deps
	cmake -S . -B $(BUILD)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

run: build
	$(BUILD)/bin/aerotally-cli tree $(SAMPLE)

clean:
	rm -rf $(BUILD)
