! Made once with: gfortran -o gen edit_reference.f90 && ./gen > edit_reference.txt (GNU Fortran 12.2).
! One line per case: descriptor|value|output|. Reals are given by their IEEE bits in hex (REAL(8):
! 16 digits, REAL(4): 8 digits), integers in decimal. "LIST" is WRITE(*,*) of the one item, whole
! record including the leading and trailing blanks: LIST an integer, LIST8 a REAL(8), LIST4 a REAL(4).
program edit_reference
    use, intrinsic :: ieee_arithmetic
    implicit none
    integer, parameter :: dp = kind(1d0)
    integer, parameter :: nreal_fmt = 40, nint_fmt = 7
    character(len=10), parameter :: real_fmts(nreal_fmt) = [character(len=10) :: &
        'F7.2', 'F12.3', 'F10.5', 'F5.1', 'F6.3', 'F4.2', 'F3.1', 'F8.0', 'F20.10', '1PF10.3', &
        '-1PF10.3', 'E12.4', 'E12.5', 'E15.7', 'E10.3', 'E9.2', 'E8.2', 'E7.1', 'E12.4E3', 'E10.3E1', &
        '1PE12.3', '1PE12.4', '1PE15.6', '2PE12.4', '-1PE12.4', '1PE9.3', 'ES12.4', 'ES10.3E3', 'ES9.3', &
        'D12.4', '1PD12.4', 'G12.4', 'G15.6', 'G10.3', 'G12.4E3', '1PG12.4', 'G9.2', 'E25.17', '-2PF8.1', '-3PF10.1']
    character(len=6), parameter :: int_fmts(nint_fmt) = [character(len=6) :: &
        'I5', 'I8', 'I12', 'I3.2', 'I1', 'I6.0', 'I7.5']
    real(dp) :: rv(70)
    integer :: iv(16), nr, i, j
    real(dp) :: zero

    zero = 0
    nr = 0
    call addr(0.0_dp); call addr(-zero); call addr(1.0_dp); call addr(-1.0_dp); call addr(0.5_dp)
    call addr(-0.5_dp); call addr(0.1_dp); call addr(0.05_dp); call addr(0.125_dp); call addr(0.375_dp)
    call addr(2.5_dp); call addr(0.25_dp); call addr(1.5_dp); call addr(9.9996_dp); call addr(-9.9996_dp)
    call addr(9.9995_dp); call addr(99.995_dp); call addr(999.9995_dp); call addr(123.456_dp)
    call addr(-123.456_dp); call addr(1234.5678_dp); call addr(12345.678_dp); call addr(1e5_dp)
    call addr(1e6_dp); call addr(1e7_dp); call addr(1e10_dp); call addr(1e-3_dp); call addr(-1e-3_dp)
    call addr(1e-5_dp); call addr(1e-10_dp); call addr(1e-99_dp); call addr(1e-100_dp)
    call addr(-1e-101_dp); call addr(1e99_dp); call addr(9.99996e99_dp); call addr(1e100_dp)
    call addr(1e200_dp); call addr(-1e-200_dp); call addr(1e300_dp); call addr(huge(1.0_dp))
    call addr(tiny(1.0_dp)); call addr(transfer(1_8, zero)); call addr(3.14159265358979_dp)
    call addr(-2.718281828_dp); call addr(0.0049999_dp); call addr(0.005_dp); call addr(0.015_dp)
    call addr(2.675_dp); call addr(0.95_dp); call addr(0.995_dp); call addr(0.09999_dp)
    call addr(0.099995_dp); call addr(9999.5_dp); call addr(9999.4_dp); call addr(99999.5_dp)
    call addr(1.0_dp/3); call addr(-2.0_dp/3); call addr(6.02214076e23_dp); call addr(1e15_dp)
    call addr(1e16_dp); call addr(1e17_dp); call addr(123456789012.0_dp); call addr(0.0625_dp)
    call addr(1.125_dp); call addr(7.0_dp); call addr(-0.04_dp)
    call addr(ieee_value(zero, ieee_quiet_nan)); call addr(ieee_value(zero, ieee_positive_inf))
    call addr(ieee_value(zero, ieee_negative_inf))

    iv = [0, 1, -1, 7, 42, -42, 99, -100, 9999, 99999, -9999, 100000, 12345678, -1234567, &
          2147483647, -2147483647 - 1]

    do j = 1, nint_fmt
        do i = 1, size(iv)
            call put_int(trim(int_fmts(j)), iv(i))
        end do
    end do
    do j = 1, nreal_fmt
        do i = 1, nr
            call put_real(trim(real_fmts(j)), rv(i))
        end do
    end do
    do i = 1, size(iv)
        call put_list(iv(i))
    end do
    do i = 1, nr
        call put_list(rv(i))
    end do
    do i = 1, nr
        if (abs(rv(i)) > huge(1.0) .and. ieee_is_finite(rv(i))) cycle
        call put_list(real(rv(i)))
    end do
    call put_list(transfer(70000, 1.0))   ! single-precision subnormal
    call put_list(0.1)

contains

    subroutine addr(x)
        real(dp), intent(in) :: x
        nr = nr + 1
        rv(nr) = x
    end subroutine

    subroutine put_int(d, v)
        character(len=*), intent(in) :: d
        integer, intent(in) :: v
        character(len=80) :: buf
        write (buf, '(' // d // ',"|")') v
        write (*, '(A,"|",I0,"|",A)') d, v, buf(1:index(buf, '|'))
    end subroutine

    subroutine put_real(d, v)
        character(len=*), intent(in) :: d
        real(dp), intent(in) :: v
        character(len=80) :: buf
        write (buf, '(' // d // ',"|")') v
        write (*, '(A,"|",Z16.16,"|",A)') d, transfer(v, 0_8), buf(1:index(buf, '|'))
    end subroutine

    ! List-directed output of one integer, REAL(8) or REAL(4) item goes through a scratch file so
    ! that the whole record, trailing blanks included, is read back.
    subroutine put_list(v)
        class(*), intent(in) :: v
        character(len=200) :: buf
        character(len=16) :: key
        character(len=5) :: tag
        integer :: u, n, ios
        open (newunit=u, status='scratch', form='formatted')
        select type (v)
        type is (integer)
            write (u, *) v
            write (key, '(I0)') v
            tag = 'LIST'
        type is (real(dp))
            write (u, *) v
            write (key, '(Z16.16)') transfer(v, 0_8)
            tag = 'LIST8'
        type is (real)
            write (u, *) v
            write (key, '(Z8.8)') transfer(v, 0)
            tag = 'LIST4'
        end select
        rewind (u)
        buf = ' '
        read (u, '(A)', advance='no', size=n, iostat=ios) buf
        write (*, '(A,"|",A,"|",A,"|")') trim(tag), trim(key), buf(1:n)
        close (u)
    end subroutine

end program edit_reference
