! control commands of the magnet generator: the tower top (node 2) is the nacelle, the shaft
! (element 2) the generator and the torque-measurement element, gear 1; the built-in controller
! brakes once the generator speed (the shaft's twist rate, filtered) reaches 2E-6
BEGINCONTROL_GENERAL
ROUTINE  ULSALS
TURBINE  NACELNO  2
OBJECT   1  Elem 2  Type GENERATOR
OBJECT   1  Elem 2  Measure TORQUE  END 1
GENERATOR 1  GEAR  1.0
GENERATOR 1  SPEED MAX 2.0E-6
TURBINE  COMMINT  0.0
ENDCONTROL_GENERAL
! scenario TORQ: magnet torque 1E5 N m ramped in over the start-up time of 10 s
BEGINULSALS
SCENARIO TORQ
TIME     STARTUP  10.0
MAGNET   1  TORQ  1.0E5
ENDULSALS
